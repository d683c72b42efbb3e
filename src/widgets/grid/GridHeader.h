// The column header of a DataGrid: clickable captions for sorting, marked by an arrow at the
// right, and, on columns that may be filtered, a small funnel button at the left that opens the
// value filter; a filtered column shows its funnel filled.
#pragma once

#include <QHeaderView>
#include <QSet>

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

    void setFilterMarks(const QSet<int>& filterable, const QSet<int>& filtered);
    QRect filterButtonRect(int logicalIndex) const;

signals:
    void filterButtonClicked(int logicalIndex);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect buttonRectIn(const QRect& sectionRect) const;
    int filterButtonAt(const QPoint& pos) const;
    void paintFilterButton(QPainter* painter, const QRect& sectionRect, int logicalIndex) const;
    void paintSortArrow(QPainter* painter, const QRect& sectionRect) const;

    QSet<int> m_filterable;
    QSet<int> m_filtered;
    int m_hovered = -1;
    bool m_buttonPressed = false;
};
