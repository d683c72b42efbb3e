// The text of a spreadsheet saved as text (a bank's statement, a ledger program's export): a
// byte-order mark names the encoding, else text that reads as strict UTF-8 is UTF-8, else it is
// GB18030 (what Chinese spreadsheet programs save as "CSV" without saying so; GBK and GB2312 are
// parts of it).
#pragma once

#include <QByteArray>
#include <QString>

namespace SheetText {
QString decode(const QByteArray& bytes);
} // namespace SheetText
