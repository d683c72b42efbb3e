// A dataset's registration with a report component, held by whoever owns the dataset (a printing
// window): it ends when the holder goes away, so the component never reads a dataset that is gone.
#pragma once

#include <QtGlobal>

#include <memory>

class DatasetRegistry;

class DatasetRegistration {
public:
    DatasetRegistration() = default;
    DatasetRegistration(std::weak_ptr<DatasetRegistry> registry, quint64 id);
    ~DatasetRegistration();
    DatasetRegistration(DatasetRegistration&& other) noexcept;
    DatasetRegistration& operator=(DatasetRegistration&& other) noexcept;
    DatasetRegistration(const DatasetRegistration&) = delete;
    DatasetRegistration& operator=(const DatasetRegistration&) = delete;

    // Ends the registration now; the name then has no rows. Nothing happens a second time.
    void end();

private:
    std::weak_ptr<DatasetRegistry> m_registry;
    quint64 m_id = 0;
};
