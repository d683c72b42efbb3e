#include "support/Toolbar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

QStringList toolbarOf(const QWidget& window) {
    QStringList shown;
    const auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("listToolbar"));
    if (!toolbar)
        return shown;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) {
            shown << QStringLiteral("|");
            continue;
        }
        const auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        if (!button)
            continue;
        QString text = button->objectName() + u' ' + button->text();
        if (!button->shortcut().isEmpty())
            text += u' ' + button->shortcut().toString();
        shown << text;
    }
    return shown;
}
