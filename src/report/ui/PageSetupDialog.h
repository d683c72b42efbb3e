// Edits a template's page: paper, orientation, margins, the print offset for calibration and the
// resolution of a scanned background, which sets its true size.
#pragma once

#include "report/ReportTemplate.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // `backgroundPixels`: the size of the page's background image, empty when there is none.
    explicit PageSetupDialog(const PageSetup& page, QSize backgroundPixels = {}, QWidget* parent = nullptr);
    PageSetup pageSetup() const;

private:
    PageSetup m_page;
    QComboBox* m_paper;
    QComboBox* m_orientation;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QDoubleSpinBox* m_margins[4];
    QDoubleSpinBox* m_offsetX;
    QDoubleSpinBox* m_offsetY;
    QSpinBox* m_backgroundDpi = nullptr;
    QLabel* m_problem;
};
