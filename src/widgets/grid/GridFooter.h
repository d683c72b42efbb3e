// The footer row under a DataGrid's rows: each sum in a sunken cell under its own column, kept in
// line with the columns while they are resized, moved or scrolled sideways.
#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

class QTreeView;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    // `texts` gives the footer text of each logical column; it is asked again at every paint.
    GridFooter(QTreeView* view, std::function<QHash<int, QString>()> texts, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where a column's footer cell lies, in this widget's coordinates.
    QRect cellRect(int logicalIndex) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int viewportLeft() const;

    QTreeView* m_view;
    std::function<QHash<int, QString>()> m_texts;
};
