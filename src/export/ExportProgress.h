// Tells the caller how far an export has come and lets it cancel, without a report per row:
// a progress dialog repaints on each report.
#pragma once

#include <functional>

// Called with the data rows written so far and the total; returns false to cancel the export.
using ExportProgressCallback = std::function<bool(int rowsDone, int rowCount)>;

class ExportProgress {
public:
    ExportProgress(ExportProgressCallback callback, int rowCount);
    // After each row; false once the caller has cancelled.
    bool rowDone(int rowsDone);

private:
    ExportProgressCallback m_callback;
    int m_rowCount;
};
