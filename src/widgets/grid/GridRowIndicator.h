// The row indicator at the left of a DataGrid: a narrow strip beside the rows that marks the
// current row with an arrow, so the cursor is found at a glance.
#pragma once

#include <QWidget>

class QTreeView;

class GridRowIndicator : public QWidget {
    Q_OBJECT
public:
    explicit GridRowIndicator(QTreeView* view, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeView* m_view;
};
