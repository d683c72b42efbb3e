// The designer's property panel: the selected item's name, place and size in mm, text and its
// look, and the current band's height and dataset. Every change is one undoable step.
#pragma once

#include "report/DesignerDocument.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(DesignerDocument& document, QStringList datasets, QWidget* parent = nullptr);

    QLineEdit* textEdit() const { return m_text; }
    void refresh();

private:
    void applyItem();
    void applyBand();
    QDoubleSpinBox* mmBox(double min);

    DesignerDocument& m_document;
    QStringList m_datasets;
    bool m_filling = false;
    QGroupBox* m_itemBox;
    QLabel* m_selectionInfo;
    QLineEdit* m_name;
    QDoubleSpinBox* m_x;
    QDoubleSpinBox* m_y;
    QDoubleSpinBox* m_w;
    QDoubleSpinBox* m_h;
    QLineEdit* m_text;
    QFontComboBox* m_font;
    QDoubleSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QComboBox* m_align;
    QComboBox* m_valign;
    QCheckBox* m_wrap;
    QCheckBox* m_shrink;
    QCheckBox* m_borders[4];
    QLineEdit* m_fill;
    QDoubleSpinBox* m_lineWidth;
    QLineEdit* m_image;
    QCheckBox* m_guide;
    QGroupBox* m_bandBox;
    QDoubleSpinBox* m_bandHeight;
    QComboBox* m_dataset;
};
