#include "widgets/MdiChildren.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QWidget* MdiChildren::open(QMdiArea& area, const QMetaObject& windowClass,
                           const std::function<QWidget*()>& create) {
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        QWidget* window = sub->widget();
        // The class must match exactly; a subclass is another window.
        if (!window || window->metaObject() != &windowClass)
            continue;
        if (sub->isMinimized())
            sub->showNormal();
        else if (sub->isHidden())
            sub->show();
        area.setActiveSubWindow(sub);
        window->setFocus();
        return window;
    }
    QWidget* window = create();
    QMdiSubWindow* sub = area.addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    window->setFocus();
    return window;
}
