#include "widgets/NavigationBar.h"

#include <QEvent>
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
    button->installEventFilter(this);
    return button;
}

bool NavigationBar::eventFilter(QObject* watched, QEvent* event) {
    // The skin gives every tool button in a tool bar a minimum height, and a layout takes such a
    // minimum over the button's size hint: a short screen would then squeeze the captions off the
    // buttons instead of scrolling the group. The whole button is its least height.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        if (auto* button = qobject_cast<QToolButton*>(watched))
            button->setMinimumHeight(button->sizeHint().height());
        break;
    default:
        break;
    }
    return QToolBox::eventFilter(watched, event);
}

QToolButton* NavigationBar::item(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}
