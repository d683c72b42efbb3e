// The band above a DataGrid that shows how its rows are grouped: a hint while they are not, the
// grouping column as a button that ends the grouping, and buttons that expand or collapse all.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

class GridGroupPanel : public QWidget {
    Q_OBJECT
public:
    explicit GridGroupPanel(QWidget* parent = nullptr);

    // An empty caption: the rows are not grouped.
    void setGroupCaption(const QString& caption);

signals:
    void ungroupRequested();
    void expandAllRequested();
    void collapseAllRequested();

private:
    QLabel* m_hint;
    QToolButton* m_groupButton;
    QToolButton* m_expandAll;
    QToolButton* m_collapseAll;
};
