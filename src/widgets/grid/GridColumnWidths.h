// The widths a DataGrid's columns show with: given by the window, dragged by the person (or
// remembered from an earlier run) and fitted to the contents, within the floors that keep a
// figure, a caption and a total readable. Plain logic: the grid measures, this decides.
#pragma once

#include "widgets/grid/GridColumn.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QString>

class GridColumnWidths {
public:
    // What the grid measured for one column, in pixels.
    struct Measures {
        int caption = 0; // the caption with the section's padding, without the sort and filter marks
        int plain = 0;   // what a column nothing else sizes gets
        int footer = 0;  // what its footer total needs to be read whole; 0 without one
    };

    // The window's width for a field.
    void give(const QString& field, int width);
    // A width the person dragged; false, and ignored, while the grid applies widths of its own.
    bool drag(const QString& field, int width);
    // Widths dragged in an earlier run: they apply, but are not news worth remembering again.
    void restore(const QHash<QString, int>& dragged);
    // A fit to the contents starts over; `withRows` says rows are there to measure.
    void startFit(bool withRows);
    void setFitted(const QString& field, int width);
    bool fittedWithRows() const { return m_fittedWithRows; }

    // The width the column shows with: a dragged width first, then the window's, then the fit.
    int width(const GridColumn& column, const Measures& measures) const;
    // A fit to the caption (with its marks) and the cells, capped so a long text leaves room.
    static int fit(int caption, int cells);

    // While the grid resizes its sections itself, their resizes are not the person's drags.
    [[nodiscard]] QScopedValueRollback<bool> applying() {
        return QScopedValueRollback<bool>(m_applying, true);
    }

    void setRemembers(bool remembers) { m_remembers = remembers; }
    bool remembers() const { return m_remembers; }
    // What to remember when the grid goes: the dragged widths, once the person dragged one.
    bool hasNewDrags() const { return m_dragsChanged; }
    const QHash<QString, int>& dragged() const { return m_dragged; }

private:
    // By field name in lower case.
    QHash<QString, int> m_given;
    QHash<QString, int> m_dragged;
    QHash<QString, int> m_fitted;
    bool m_fittedWithRows = false;
    bool m_applying = false;
    bool m_remembers = false;
    bool m_dragsChanged = false;
};
