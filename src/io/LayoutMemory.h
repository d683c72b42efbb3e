// What a person last made of the windows: each window's size and each grid's column widths, kept
// in the current user's settings so that the next start shows them the same way. A value out of
// range (a damaged or hand-edited settings file) is ignored, never applied.
#pragma once

#include <QHash>
#include <QSize>
#include <QString>

#include <optional>

namespace LayoutMemory {
// `window` names the window (its class); a grid is named by its window and its own name.
std::optional<QSize> windowSize(const QString& window);
void rememberWindowSize(const QString& window, const QSize& size);

// By field name in lower case.
QHash<QString, int> columnWidths(const QString& window, const QString& grid);
// Replaces what was remembered of these columns; other columns of the grid keep theirs.
void rememberColumnWidths(const QString& window, const QString& grid, const QHash<QString, int>& widths);
} // namespace LayoutMemory
