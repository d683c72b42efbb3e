// What a report is called when it leaves the program as a file: its title, taken from the
// prepared pages, and a file name built from that title and the report's date.
#pragma once

#include "report/PreparedReport.h"

#include <QDate>
#include <QString>

// The text item that names a report: a text item of this name on the first page.
inline const QString ReportTitleItem = QStringLiteral("报表名称");

// The shown text of the first page's title item with its blanks removed ("日  记  账" gives
// "日记账"); without one, the template file's base name; without that, "报表".
QString reportTitle(const PreparedReport& pages, const QString& templateFile);

// "<title>_<yyyy-MM-dd>.pdf" (without the date when it is not valid), the title stripped of what a file name
// cannot hold on Windows or Linux (\ / : * ? " < > | and control characters) and cut to a sensible length.
QString proposedPdfName(const QString& title, const QDate& date);
