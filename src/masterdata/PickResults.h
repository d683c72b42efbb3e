// What the pick dialogs return: one small value per pick, read by the caller once the dialog has
// closed. A cancelled pick returns no value at all (std::nullopt), never an earlier pick's.
#pragma once

#include <QString>

class Dataset;

// The account pick: the account's number and name. Also the current account of the receipt and
// payment lists, to which their new bills are booked.
struct PickedAccount {
    QString number;
    QString name;
};

// The account list pick: the number of the account picked from `Taccsel`.
struct ListedAccNumb {
    QString number;
    static ListedAccNumb fromRow(const Dataset& accounts);
};

// The client pick: the client's name.
struct PickedClient {
    QString name;
    static PickedClient fromRow(const Dataset& clients);
};

// The vendor pick: the six texts a payment copies as its payee; a null field gives an empty text.
struct PickedVender {
    QString name;
    QString shortName;
    QString province;
    QString city;
    QString bank;
    QString account;
    static PickedVender fromRow(const Dataset& vendors);
};

// The description pick: the description's text.
struct PickedDesc {
    QString name;
    static PickedDesc fromRow(const Dataset& descriptions);
};

// The bank pick: one of the organization's own bank accounts.
struct PickedBank {
    QString bank;
    QString account;
    static PickedBank fromRow(const Dataset& banks);
};

// The period pick: `PickedYear` (2000 to 5000) and `PickedMonth` (1 to 12).
struct PickedPeriod {
    int year = 0;
    int month = 0;
};
