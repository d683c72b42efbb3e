// Edits a template's page: paper, orientation, margins and the print offset for calibration.
#pragma once

#include "report/ReportTemplate.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const PageSetup& page, QWidget* parent = nullptr);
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
    QLabel* m_problem;
};
