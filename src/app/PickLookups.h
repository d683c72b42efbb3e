// The bill entries' lookups answered by the pick dialogs of the master data: the account pick,
// the description, client and vendor boxes, and the bank pick of a transfer between the
// organization's own accounts, whose payee is the organization's profile; the 对方科目 box by the
// subject pick of the vouchers.
#pragma once

#include "bills/BillLookups.h"

struct AppContext;

class PickLookups : public BillLookups {
public:
    explicit PickLookups(AppContext& context);

    std::optional<BookedAccount> account() override;
    std::optional<QString> description(const QString& text, LookupTrigger trigger) override;
    std::optional<QString> client(const QString& text, LookupTrigger trigger) override;
    std::optional<Payee> vendor(const QString& text, LookupTrigger trigger) override;
    Payee transfer(const QString& fromAccount) override;
    std::optional<QString> subject(const QString& text, LookupTrigger trigger) override;

private:
    AppContext& m_context;
};
