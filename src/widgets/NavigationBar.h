// The navigation bar on the left of the main window: groups of items, one group open at a time.
// Each item is a button named after its component ("recbillitem") so it can be shown or hidden.
#pragma once

#include "widgets/Icons.h"

#include <QToolBox>

class QToolButton;
class QVBoxLayout;

class NavigationBar : public QToolBox {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);
    int addGroup(const QString& caption);
    using QToolBox::addItem;
    QToolButton* addItem(int group, const QString& objectName, const QString& caption, IconKind icon);
    QToolButton* item(const QString& objectName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QVBoxLayout*> m_groups;
};
