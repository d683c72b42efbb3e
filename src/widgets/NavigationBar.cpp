#include "widgets/NavigationBar.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

NavigationBar::NavigationBar(QWidget* parent)
    : QToolBox(parent) {
    setObjectName(QStringLiteral("navBar"));
}

int NavigationBar::addGroup(const QString& caption) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 6, 2, 6);
    layout->setSpacing(4);
    layout->addStretch();
    scroll->setWidget(body);
    m_groups << layout;
    return QToolBox::addItem(scroll, caption);
}

QToolButton* NavigationBar::addItem(int group, const QString& objectName, const QString& caption,
                                    IconKind icon) {
    QVBoxLayout* layout = m_groups.at(group);
    auto* button = new QToolButton(layout->parentWidget());
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(makeIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAccessibleName(caption);
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

QToolButton* NavigationBar::item(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}
