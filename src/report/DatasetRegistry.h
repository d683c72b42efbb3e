// The datasets a report component reads, under the names templates use, in the order of
// registration. A registration that ends leaves its name with the dataset's fields and no rows,
// so a template that names it still prepares and the designer still lists its fields.
#pragma once

#include "report/MemoryDataSource.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class DatasetRegistry {
public:
    // Registers the source under the name, replacing an earlier one; returns the registration's id.
    quint64 add(const QString& name, ReportDataSource* source);
    // Ends the registration with that id; one that a later registration of its name replaced is
    // already over.
    void end(quint64 id);
    QList<std::pair<QString, ReportDataSource*>> entries() const;

private:
    struct Entry {
        QString name;
        ReportDataSource* source = nullptr;
        quint64 id = 0;
        // The fields, taken at registration: the source may be gone when the registration ends.
        std::unique_ptr<MemoryDataSource> withoutRows;
    };
    std::vector<Entry> m_entries;
    quint64 m_lastId = 0;
};
