#include "widgets/MdiChildren.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {
// Marks the entries listWindows puts in a menu, so the next call finds and replaces them.
constexpr auto WindowEntry = "mdiWindowEntry";
} // namespace

void MdiChildren::bringForward(QMdiArea& area, QMdiSubWindow& sub) {
    if (sub.isMinimized())
        sub.showNormal();
    else if (sub.isHidden())
        sub.show();
    area.setActiveSubWindow(&sub);
    if (QWidget* window = sub.widget())
        window->setFocus();
}

QWidget* MdiChildren::open(QMdiArea& area, const QMetaObject& windowClass,
                           const std::function<QWidget*()>& create) {
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        QWidget* window = sub->widget();
        // The class must match exactly; a subclass is another window.
        if (!window || window->metaObject() != &windowClass)
            continue;
        bringForward(area, *sub);
        return window;
    }
    QWidget* window = create();
    QMdiSubWindow* sub = area.addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(sub->sizeHint());
    sub->showMaximized();
    window->setFocus();
    return window;
}

QWidget* MdiChildren::openFrom(QWidget& origin, const QMetaObject& windowClass,
                               const std::function<QWidget*()>& create) {
    for (QWidget* w = origin.parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(w))
            return open(*area, windowClass, create);
    }
    QWidget* window = create();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void MdiChildren::listWindows(QMenu& menu, QMdiArea& area) {
    for (QAction* action : menu.actions()) {
        if (action->property(WindowEntry).toBool())
            delete action;
    }
    const QList<QMdiSubWindow*> subs = area.subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    menu.addSeparator()->setProperty(WindowEntry, true);
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        // Numbers past 9 have no key of their own.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QString title = sub->windowTitle();
        QAction* entry =
            menu.addAction(QStringLiteral("%1 %2").arg(number, title.replace(u'&', QStringLiteral("&&"))));
        entry->setProperty(WindowEntry, true);
        entry->setCheckable(true);
        entry->setChecked(sub == area.activeSubWindow());
        QObject::connect(entry, &QAction::triggered, &area, [&area, window = QPointer<QMdiSubWindow>(sub)] {
            if (window)
                bringForward(area, *window);
        });
    }
}
