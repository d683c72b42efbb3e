/*
 * Shows how the grid's rows are grouped and offers the grouping actions. The constructor builds a
 * hint label, a button naming the grouping column, and expand-all and collapse-all buttons. Each
 * button's click is passed straight on as one of the panel's signals. setGroupCaption switches
 * between the two looks: when ungrouped, only the hint shows; when grouped, the hint becomes a
 * prefix and all three buttons appear.
 */
#include "widgets/grid/GridGroupPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

GridGroupPanel::GridGroupPanel(QWidget* parent)
    : QWidget(parent)
    , m_hint(new QLabel(tr("右键单击列标题，可按该列分组"), this))
    , m_groupButton(new QToolButton(this))
    , m_expandAll(new QToolButton(this))
    , m_collapseAll(new QToolButton(this)) {
    setObjectName(QStringLiteral("gridGroupPanel"));
    setAttribute(Qt::WA_StyledBackground);
    m_hint->setObjectName(QStringLiteral("gridGroupHint"));
    m_groupButton->setObjectName(QStringLiteral("gridGroupButton"));
    m_groupButton->setToolTip(tr("取消分组"));
    m_expandAll->setText(tr("全部展开"));
    m_collapseAll->setText(tr("全部折叠"));
    // With TabFocus, a mouse click on a button does not take keyboard focus away from the grid.
    for (QToolButton* button : {m_groupButton, m_expandAll, m_collapseAll})
        button->setFocusPolicy(Qt::TabFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    layout->addWidget(m_hint);
    layout->addWidget(m_groupButton);
    layout->addStretch();
    layout->addWidget(m_expandAll);
    layout->addWidget(m_collapseAll);

    connect(m_groupButton, &QToolButton::clicked, this, &GridGroupPanel::ungroupRequested);
    connect(m_expandAll, &QToolButton::clicked, this, &GridGroupPanel::expandAllRequested);
    connect(m_collapseAll, &QToolButton::clicked, this, &GridGroupPanel::collapseAllRequested);
    // The panel starts in the ungrouped look.
    setGroupCaption({});
}

void GridGroupPanel::setGroupCaption(const QString& caption) {
    const bool grouped = !caption.isEmpty();
    m_hint->setText(grouped ? tr("分组：") : tr("右键单击列标题，可按该列分组"));
    // The text is set even for an empty caption; the button is simply hidden then.
    m_groupButton->setText(caption + QStringLiteral("  ✕"));
    m_groupButton->setAccessibleName(tr("取消按%1分组").arg(caption));
    m_groupButton->setVisible(grouped);
    m_expandAll->setVisible(grouped);
    m_collapseAll->setVisible(grouped);
}
