// Answers a bill list's lookups as a person would have picked; records what was asked.
#pragma once

#include "bills/BillLookups.h"

#include <QStringList>

class FakeLookups : public BillLookups {
public:
    std::optional<BookedAccount> picked;
    std::optional<Payee> vendorAnswer;
    Payee transferAnswer;
    std::optional<QString> subjectAnswer;
    QStringList asked;

    std::optional<BookedAccount> account() override {
        asked << "account";
        return picked;
    }
    std::optional<QString> description(const QString& text, LookupTrigger trigger) override {
        asked << QStringLiteral("desc:%1:%2").arg(text).arg(int(trigger));
        return text == "01" ? std::optional<QString>("差旅费") : std::nullopt;
    }
    std::optional<QString> client(const QString& text, LookupTrigger) override {
        asked << "client:" + text;
        return std::nullopt;
    }
    std::optional<Payee> vendor(const QString& text, LookupTrigger) override {
        asked << "vendor:" + text;
        return vendorAnswer;
    }
    Payee transfer(const QString& fromAccount) override {
        asked << "transfer:" + fromAccount;
        return transferAnswer;
    }
    std::optional<QString> subject(const QString& text, LookupTrigger trigger) override {
        asked << QStringLiteral("subject:%1:%2").arg(text).arg(int(trigger));
        return subjectAnswer;
    }
};
