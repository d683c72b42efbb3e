#include "report/ui/PropertyPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PropertyPanel::PropertyPanel(DesignerDocument& document, QStringList datasets, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_datasets(std::move(datasets)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_selectionInfo = new QLabel(this);
    layout->addWidget(m_selectionInfo);

    m_itemBox = new QGroupBox(QStringLiteral("项目"), this);
    auto* form = new QFormLayout(m_itemBox);
    auto row = [&](const QString& label, QWidget* w) {
        auto* l = new QLabel(label, m_itemBox);
        l->setBuddy(w);
        form->addRow(l, w);
    };
    m_name = new QLineEdit(m_itemBox);
    row(QStringLiteral("名称(&N)："), m_name);
    m_x = mmBox(-1000);
    m_y = mmBox(-1000);
    m_w = mmBox(-1000);
    m_h = mmBox(-1000);
    row(QStringLiteral("左(&X)："), m_x);
    row(QStringLiteral("上(&Y)："), m_y);
    row(QStringLiteral("宽(&W)："), m_w);
    row(QStringLiteral("高(&H)："), m_h);
    m_text = new QLineEdit(m_itemBox);
    m_text->setPlaceholderText(QStringLiteral("文字、[数据集.字段]、{表达式}"));
    row(QStringLiteral("内容(&T)："), m_text);
    m_font = new QFontComboBox(m_itemBox);
    row(QStringLiteral("字体(&F)："), m_font);
    m_size = new QDoubleSpinBox(m_itemBox);
    m_size->setRange(1, 200);
    m_size->setDecimals(1);
    m_size->setSuffix(QStringLiteral(" 磅"));
    row(QStringLiteral("字号(&S)："), m_size);
    auto* style = new QWidget(m_itemBox);
    auto* styleRow = new QHBoxLayout(style);
    styleRow->setContentsMargins(0, 0, 0, 0);
    m_bold = new QCheckBox(QStringLiteral("粗体"), style);
    m_italic = new QCheckBox(QStringLiteral("斜体"), style);
    m_wrap = new QCheckBox(QStringLiteral("自动换行"), style);
    m_shrink = new QCheckBox(QStringLiteral("缩小适应"), style);
    for (QCheckBox* c : {m_bold, m_italic, m_wrap, m_shrink})
        styleRow->addWidget(c);
    form->addRow(style);
    m_align = new QComboBox(m_itemBox);
    m_align->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    row(QStringLiteral("水平对齐(&A)："), m_align);
    m_valign = new QComboBox(m_itemBox);
    m_valign->addItems({QStringLiteral("顶端"), QStringLiteral("中间"), QStringLiteral("底端")});
    row(QStringLiteral("垂直对齐(&V)："), m_valign);
    auto* borders = new QWidget(m_itemBox);
    auto* borderRow = new QHBoxLayout(borders);
    borderRow->setContentsMargins(0, 0, 0, 0);
    const QString sides[] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("右"),
                             QStringLiteral("下")};
    for (int i = 0; i < 4; ++i) {
        m_borders[i] = new QCheckBox(sides[i], borders);
        borderRow->addWidget(m_borders[i]);
    }
    row(QStringLiteral("边框："), borders);
    m_fill = new QLineEdit(m_itemBox);
    m_fill->setMaxLength(1);
    row(QStringLiteral("填充字符(&C)："), m_fill);
    m_lineWidth = new QDoubleSpinBox(m_itemBox);
    m_lineWidth->setRange(0, ReportItem::MaxLineWidth);
    m_lineWidth->setDecimals(2);
    m_lineWidth->setSingleStep(0.05);
    m_lineWidth->setSuffix(QStringLiteral(" mm"));
    row(QStringLiteral("线宽(&L)："), m_lineWidth);
    m_image = new QLineEdit(m_itemBox);
    row(QStringLiteral("图片文件(&I)："), m_image);
    m_guide = new QCheckBox(QStringLiteral("套打参照（只在设计、预览和测试打印中显示）"), m_itemBox);
    form->addRow(m_guide);
    layout->addWidget(m_itemBox);

    m_bandBox = new QGroupBox(QStringLiteral("区域"), this);
    auto* bandForm = new QFormLayout(m_bandBox);
    m_bandHeight = mmBox(1);
    auto* heightLabel = new QLabel(QStringLiteral("高度(&G)："), m_bandBox);
    heightLabel->setBuddy(m_bandHeight);
    bandForm->addRow(heightLabel, m_bandHeight);
    m_dataset = new QComboBox(m_bandBox);
    m_dataset->addItems(m_datasets);
    auto* datasetLabel = new QLabel(QStringLiteral("数据集(&D)："), m_bandBox);
    datasetLabel->setBuddy(m_dataset);
    bandForm->addRow(datasetLabel, m_dataset);
    layout->addWidget(m_bandBox);
    layout->addStretch();

    for (QDoubleSpinBox* b : {m_x, m_y, m_w, m_h, m_size, m_lineWidth})
        connect(b, &QDoubleSpinBox::valueChanged, this, &PropertyPanel::applyItem);
    for (QLineEdit* e : {m_name, m_text, m_fill, m_image})
        connect(e, &QLineEdit::editingFinished, this, &PropertyPanel::applyItem);
    for (QCheckBox* c : {m_bold, m_italic, m_wrap, m_shrink, m_guide, m_borders[0], m_borders[1],
                         m_borders[2], m_borders[3]})
        connect(c, &QCheckBox::toggled, this, &PropertyPanel::applyItem);
    for (QComboBox* c : {m_align, m_valign})
        connect(c, &QComboBox::currentIndexChanged, this, &PropertyPanel::applyItem);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &PropertyPanel::applyItem);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, &PropertyPanel::applyBand);
    connect(m_dataset, &QComboBox::currentTextChanged, this, &PropertyPanel::applyBand);
    connect(&document, &DesignerDocument::selectionChanged, this, &PropertyPanel::refresh);
    connect(&document, &DesignerDocument::changed, this, &PropertyPanel::refresh);
    refresh();
}

QDoubleSpinBox* PropertyPanel::mmBox(double min) {
    auto* box = new QDoubleSpinBox(this);
    box->setRange(min, 2000);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

void PropertyPanel::refresh() {
    m_filling = true;
    const QList<ItemRef>& selection = m_document.selection();
    m_selectionInfo->setText(selection.size() > 1 ? QStringLiteral("已选择 %1 个项目").arg(selection.size())
                                                  : QString());
    const ReportItem* item = selection.size() == 1 ? m_document.item(selection.first()) : nullptr;
    m_itemBox->setEnabled(item != nullptr);
    if (item) {
        m_name->setText(item->name);
        m_x->setValue(item->rect.x());
        m_y->setValue(item->rect.y());
        m_w->setValue(item->rect.width());
        m_h->setValue(item->rect.height());
        m_text->setText(item->text);
        m_font->setCurrentFont(
            QFont(item->fontFamily.isEmpty() ? QStringLiteral("WenQuanYi Micro Hei") : item->fontFamily));
        m_size->setValue(item->fontSize);
        m_bold->setChecked(item->bold);
        m_italic->setChecked(item->italic);
        m_wrap->setChecked(item->wordWrap);
        m_shrink->setChecked(item->shrinkToFit);
        m_align->setCurrentIndex(int(item->align));
        m_valign->setCurrentIndex(int(item->valign));
        const int sides[] = {Border::Left, Border::Top, Border::Right, Border::Bottom};
        for (int i = 0; i < 4; ++i)
            m_borders[i]->setChecked(item->borders & sides[i]);
        m_fill->setText(item->fillChar);
        m_lineWidth->setValue(item->lineWidth);
        m_image->setText(item->imageFile);
        m_guide->setChecked(item->guide);
        const bool text = item->kind == ItemKind::Text;
        for (QWidget* w : std::initializer_list<QWidget*>{m_text, m_font, m_size, m_bold, m_italic, m_wrap,
                                                          m_shrink, m_align, m_valign, m_fill})
            w->setEnabled(text);
        for (QCheckBox* c : m_borders)
            c->setEnabled(text);
        m_image->setEnabled(item->kind == ItemKind::Image);
    }
    const ReportBand* band = m_document.report().band(m_document.currentBand());
    m_bandBox->setEnabled(band != nullptr);
    m_bandBox->setTitle(QStringLiteral("区域：%1").arg(bandCaption(m_document.currentBand())));
    if (band) {
        m_bandHeight->setValue(band->height);
        m_dataset->setEnabled(band->kind == BandKind::Detail);
        m_dataset->setCurrentIndex(m_dataset->findText(band->dataset));
    }
    m_filling = false;
}

void PropertyPanel::applyItem() {
    if (m_filling || m_document.selection().size() != 1)
        return;
    const ItemRef ref = m_document.selection().first();
    ReportItem item = *m_document.item(ref);
    item.name = m_name->text();
    item.rect = QRectF(m_x->value(), m_y->value(), m_w->value(), m_h->value());
    if (item.kind == ItemKind::Text) {
        item.text = m_text->text();
        item.fontFamily = m_font->currentFont().family();
        if (item.fontFamily == QLatin1String("WenQuanYi Micro Hei"))
            item.fontFamily.clear();
        item.fontSize = m_size->value();
        item.bold = m_bold->isChecked();
        item.italic = m_italic->isChecked();
        item.wordWrap = m_wrap->isChecked();
        item.shrinkToFit = m_shrink->isChecked();
        item.align = HAlign(m_align->currentIndex());
        item.valign = VAlign(m_valign->currentIndex());
        const int sides[] = {Border::Left, Border::Top, Border::Right, Border::Bottom};
        item.borders = Border::None;
        for (int i = 0; i < 4; ++i)
            if (m_borders[i]->isChecked())
                item.borders |= sides[i];
        item.fillChar = m_fill->text();
    }
    item.lineWidth = m_lineWidth->value();
    if (item.kind == ItemKind::Image)
        item.imageFile = m_image->text();
    item.guide = m_guide->isChecked();
    m_document.setItem(ref, item);
}

void PropertyPanel::applyBand() {
    if (m_filling)
        return;
    const ReportBand* current = m_document.report().band(m_document.currentBand());
    if (!current)
        return;
    ReportBand band = *current;
    band.height = m_bandHeight->value();
    if (band.kind == BandKind::Detail && !m_dataset->currentText().isEmpty())
        band.dataset = m_dataset->currentText();
    m_document.setBand(band);
}
