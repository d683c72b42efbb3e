// The tree view inside a DataGrid: data rows with grid lines, group rows painted across the
// columns with their sums, and the keys and clicks of a desktop grid.
#pragma once

#include <QTreeView>

class GridRowModel;

class GridView : public QTreeView {
    Q_OBJECT
public:
    explicit GridView(GridRowModel* model, QWidget* parent = nullptr);
    // The width the column's rows ask for, for fitting the column on first show.
    using QTreeView::sizeHintForColumn;

signals:
    void enterPressed();
    void rowDoubleClicked();
    // Shift+F10 or the menu key: the menu of the current column, at a point in global coordinates.
    void columnMenuRequested(int column, const QPoint& globalPos);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The rectangle of a group row's expand arrow, in viewport coordinates.
    QRect groupArrowRect(const QRect& rowRect) const;
    QColor gridLineColor() const;
    void drawGroupRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawGridLines(QPainter* painter, const QRect& rowRect) const;
    int firstColumnX() const;

    GridRowModel* m_model;
};
