/*
 * A pop-up checklist with one checkable row for each distinct column text, under a leading "全部"
 * row held in m_all. The constructor ticks the rows whose texts are in `kept`. itemChanged then
 * keeps "全部" and the value rows in step, and m_updating stops its own setCheckState calls from
 * re-entering it. accept emits applied with keepsAll and keptTexts and then closes the frame. Both
 * OK and Cancel end in close, and WA_DeleteOnClose then deletes the popup, so no pointer to it may
 * be kept after it closes.
 */
#include "widgets/grid/GridFilterPopup.h"

#include "widgets/TickBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Each value row stores its raw text under this role. A blank text is shown under a placeholder
// label but still comes back from keptTexts as an empty string. The "全部" row has no such data.
constexpr int TextRole = Qt::UserRole;

// The style's tick boxes hardly show on the dark skin; these are drawn from the palette, where
// the style would put its own, so a click on them still ticks.
class TickBoxDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base paint draws the row first. The tick box is then painted over the rect the style
    // reports for the check indicator, so it sits exactly where a click toggles the check.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem item = option;
        // The option handed to paint lacks this index's check state and features, so they are
        // filled in here before anything is tested.
        initStyleOption(&item, index);
        if (!item.features.testFlag(QStyleOptionViewItem::HasCheckIndicator))
            return;
        // With no widget in the option, the application style gives the indicator geometry
        // instead.
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
        paintTickBox(*painter, box, item.checkState, option.palette, option.state & QStyle::State_Enabled);
    }
};
} // namespace

// Qt::Popup makes the frame close when the user clicks outside it, which works the same as Cancel.
GridFilterPopup::GridFilterPopup(const QStringList& texts, const QSet<QString>& kept, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_list(new QListWidget(this))
    , m_all(new QListWidgetItem(tr("全部"))) {
    setObjectName(QStringLiteral("gridFilterPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_list->setAccessibleName(tr("筛选"));
    m_list->setItemDelegate(new TickBoxDelegate(m_list));
    m_all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    m_list->addItem(m_all);
    for (const QString& text : texts) {
        auto* item = new QListWidgetItem(text.isEmpty() ? tr("（空白）") : text, m_list);
        item->setData(TextRole, text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(kept.contains(text) ? Qt::Checked : Qt::Unchecked);
    }
    // nullptr is never m_all, so this takes the branch that derives the "全部" state from the
    // initial ticks. For example, 3 texts with 2 kept give PartiallyChecked. It runs before the
    // itemChanged connection below, so ticking rows in the loop above never reached the handler.
    itemChanged(nullptr);
    m_list->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    // The height allows 22 pixels per value, clamped to 140–360. For example, 5 texts give 40+110
    // = 150, 20 texts give 480 and are cut to 360, and 0 texts give 40 and are raised to 140.
    resize(220, qBound(140, 40 + 22 * int(texts.size()), 360));

    connect(m_list, &QListWidget::itemChanged, this, &GridFilterPopup::itemChanged);
    // Activating a row, for example by double-click or Enter, applies the current ticks at once,
    // just like OK.
    connect(m_list, &QListWidget::itemActivated, this, &GridFilterPopup::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &GridFilterPopup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    m_list->setFocus();
}

// "全部" ticks or clears every value; the values decide whether "全部" shows ticked, clear or partly.
void GridFilterPopup::itemChanged(QListWidgetItem* item) {
    if (m_updating)
        return;
    m_updating = true;
    if (item == m_all) {
        // Any state other than Checked counts as a clear, so a partly ticked "全部" can only spread
        // Checked or Unchecked to the value rows.
        const Qt::CheckState state = m_all->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        for (int row = 1; row < m_list->count(); ++row)
            m_list->item(row)->setCheckState(state);
    } else {
        int ticked = 0;
        for (int row = 1; row < m_list->count(); ++row)
            ticked += m_list->item(row)->checkState() == Qt::Checked;
        // count() - 1 leaves out the "全部" row. With no value rows, ticked == 0 matches the first
        // test, so "全部" shows as Checked.
        m_all->setCheckState(ticked == m_list->count() - 1
                                 ? Qt::Checked
                                 : (ticked == 0 ? Qt::Unchecked : Qt::PartiallyChecked));
    }
    m_updating = false;
}

// Only rows from 1 onwards are read, and each contributes its TextRole value, never its display
// label.
QSet<QString> GridFilterPopup::keptTexts() const {
    QSet<QString> kept;
    for (int row = 1; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            kept.insert(m_list->item(row)->data(TextRole).toString());
    }
    return kept;
}

bool GridFilterPopup::keepsAll() const {
    return m_all->checkState() == Qt::Checked;
}

// The signal goes out before close, so receivers read the popup's state while the popup still
// exists.
void GridFilterPopup::accept() {
    emit applied(keepsAll(), keptTexts());
    close();
}
