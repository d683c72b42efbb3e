#include "masterdata/PickResults.h"

#include "data/Dataset.h"

namespace {
// The text of a field of the current row; a null field reads as an empty text.
QString text(const Dataset& rows, const char* field) {
    return rows.currentValue(QString::fromLatin1(field)).toString();
}
} // namespace

ListedAccNumb ListedAccNumb::fromRow(const Dataset& accounts) {
    return {text(accounts, "Fnumb")};
}

PickedClient PickedClient::fromRow(const Dataset& clients) {
    return {text(clients, "Fname")};
}

PickedVender PickedVender::fromRow(const Dataset& vendors) {
    return {text(vendors, "Fname"), text(vendors, "Fshoname"), text(vendors, "Fprov"),
            text(vendors, "Fcity"), text(vendors, "Fbank"),    text(vendors, "Facco")};
}

PickedDesc PickedDesc::fromRow(const Dataset& descriptions) {
    return {text(descriptions, "Fname")};
}

PickedBank PickedBank::fromRow(const Dataset& banks) {
    return {text(banks, "Fbank"), text(banks, "Facco")};
}
