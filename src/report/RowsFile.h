// Reads a rows file (docs/rows-format.md): named datasets with their fields, rows and current
// row, so that a template can be prepared from the command line without a database.
#pragma once

#include "report/MemoryDataSource.h"

#include <memory>

struct RowsDataset {
    QString name; // the name templates use, "收款明细"
    std::shared_ptr<MemoryDataSource> source;
};

namespace RowsFile {

// Throws ReportError naming the file and the line.
QList<RowsDataset> read(const QString& path);
QList<RowsDataset> parse(const QString& text, const QString& fileName);

} // namespace RowsFile
