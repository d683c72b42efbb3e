// Clients and vendors are twins: one description of the list and its entry form, parameterised
// by the few points in which the two directories differ.
#pragma once

#include "records/RecordForm.h"
#include "records/RecordList.h"

// The points in which the client and vendor directories differ.
struct PartyDirectory {
    QString dataset;          // "Tclient"
    QString title;            // the list's caption and title, and the dialog's caption and page
    QString grid;             // "clientgrid"
    int accountWidth;         // display width of the "账号" column
    QString reportTemplate;   // "client.apt"
    QString reportName;       // the name templates see the table by: "客户"
    QString boxPrefix;        // "c": the dialog's boxes are "cnumb", "cname", ...
    QString duplicateMessage; // adding a number that exists
};

namespace PartyRules {
const PartyDirectory& clients();
const PartyDirectory& venders();

RecordList list(const PartyDirectory& directory);
RecordForm form(const PartyDirectory& directory);
} // namespace PartyRules
