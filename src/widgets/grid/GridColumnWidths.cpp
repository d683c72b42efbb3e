#include "widgets/grid/GridColumnWidths.h"

#include <QtGlobal>

namespace {
// A fitted column shows a long text's start and leaves room for the others.
constexpr int MaxFittedWidth = 360;
} // namespace

void GridColumnWidths::give(const QString& field, int width) {
    m_given.insert(field.toLower(), width);
}

bool GridColumnWidths::drag(const QString& field, int width) {
    if (m_applying)
        return false;
    m_dragged.insert(field.toLower(), width);
    m_dragsChanged = true;
    return true;
}

void GridColumnWidths::restore(const QHash<QString, int>& dragged) {
    m_dragged.insert(dragged);
}

void GridColumnWidths::startFit(bool withRows) {
    m_fittedWithRows = withRows;
    m_fitted.clear();
}

void GridColumnWidths::setFitted(const QString& field, int width) {
    m_fitted.insert(field.toLower(), width);
}

int GridColumnWidths::width(const GridColumn& column, const Measures& measures) const {
    const QString field = column.field.toLower();
    if (const auto dragged = m_dragged.constFind(field); dragged != m_dragged.cend())
        return *dragged;
    const auto fitted = m_fitted.constFind(field);
    int width = fitted != m_fitted.cend() ? *fitted : measures.plain;
    if (const auto given = m_given.constFind(field); given != m_given.cend()) {
        // An amount, a date or a number is never shown cut: the window's width is the least it gets.
        const bool figures = column.kind == FieldKind::Money || column.kind == FieldKind::Date ||
                             column.kind == FieldKind::Integer;
        // Nor is a caption: a narrow column ("方向" at 30 px) still reads its own caption.
        width = qMax(figures && fitted != m_fitted.cend() ? qMax(*given, *fitted) : *given, measures.caption);
    }
    // A total is read whole, however the columns come to be laid out again.
    return qMax(width, measures.footer);
}

int GridColumnWidths::fit(int caption, int cells) {
    return qMin(qMax(caption, cells), MaxFittedWidth);
}
