#include "report/DatasetRegistry.h"

#include <algorithm>

quint64 DatasetRegistry::add(const QString& name, ReportDataSource* source) {
    QList<FieldDef> fields;
    for (int i = 0; i < source->fieldCount(); ++i)
        fields << source->field(i);
    auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    if (entry == m_entries.end())
        entry = m_entries.insert(m_entries.end(), Entry());
    *entry = Entry{name, source, ++m_lastId, std::make_unique<MemoryDataSource>(std::move(fields))};
    return entry->id;
}

void DatasetRegistry::end(quint64 id) {
    for (Entry& entry : m_entries) {
        if (entry.id == id) {
            entry.source = entry.withoutRows.get();
            entry.id = 0;
        }
    }
}

QList<std::pair<QString, ReportDataSource*>> DatasetRegistry::entries() const {
    QList<std::pair<QString, ReportDataSource*>> list;
    for (const Entry& entry : m_entries)
        list.append({entry.name, entry.source});
    return list;
}
