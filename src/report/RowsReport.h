// A template over the rows of a rows file (docs/rows-format.md): what the report commands of
// tesvor-admin render, preview or design without a database.
#pragma once

#include <QDate>
#include <QString>

struct RowsReport {
    QString templatePath;
    QString rowsPath; // empty: no datasets
    QDate today;      // what the date functions see
};
