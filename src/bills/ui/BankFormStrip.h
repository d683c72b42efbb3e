// The payment list's strip `Clv` of bank-form templates: a band of large icons from the left, one
// per template the current account offers, sorted by name. At most one is chosen; it shows the
// chosen icon.
#pragma once

#include "bills/BankFormTemplates.h"

#include <QListWidget>

#include <optional>

class BankFormStrip : public QListWidget {
    Q_OBJECT
public:
    explicit BankFormStrip(QWidget* parent = nullptr);

    // Replaces the items; none is chosen afterwards.
    void setItems(const QList<StripItem>& items);
    std::optional<StripItem> chosen() const;

private:
    void showChoice();
};
