#include "report/MemoryDataSource.h"

MemoryDataSource::MemoryDataSource(QList<FieldDef> fields)
    : m_fields(std::move(fields)) {}
