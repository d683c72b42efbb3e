#include "report/DatasetRegistration.h"

#include "report/DatasetRegistry.h"

#include <utility>

DatasetRegistration::DatasetRegistration(std::weak_ptr<DatasetRegistry> registry, quint64 id)
    : m_registry(std::move(registry))
    , m_id(id) {}

DatasetRegistration::~DatasetRegistration() {
    end();
}

DatasetRegistration::DatasetRegistration(DatasetRegistration&& other) noexcept
    : m_registry(std::move(other.m_registry))
    , m_id(std::exchange(other.m_id, 0)) {}

DatasetRegistration& DatasetRegistration::operator=(DatasetRegistration&& other) noexcept {
    if (this != &other) {
        end();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void DatasetRegistration::end() {
    // A component that is gone has nothing left to read the dataset.
    if (const auto registry = m_registry.lock(); registry && m_id != 0)
        registry->end(m_id);
    m_registry.reset();
    m_id = 0;
}
