/*
 * Throttles progress reports to every 500th row and the last row: for 1234 rows the callback sees
 * 500, 1000 and 1234, and with no callback the export is never cancelled.
 */
#include "export/ExportProgress.h"

#include <utility>

namespace {
constexpr int RowsPerReport = 500;
}

ExportProgress::ExportProgress(ExportProgressCallback callback, int rowCount)
    : m_callback(std::move(callback))
    , m_rowCount(rowCount) {}

bool ExportProgress::rowDone(int rowsDone) {
    if (!m_callback || (rowsDone % RowsPerReport != 0 && rowsDone != m_rowCount))
        return true;
    return m_callback(rowsDone, m_rowCount);
}
