// The chart of subjects as the accountant's ledger program exports it, read from a spreadsheet's
// cells: the header row found by its names wherever title rows above it put it (代码 / 科目代码 /
// 编码, 名称 / 科目名称 or a full name 全名 / 科目全称, 方向 / 余额方向, 末级 / 是否末级), then one
// subject a row, or the row refused with its reason. Codes stored as numbers read as their digits
// (1001 stored as 1001.0). Without a 末级 column, or where its cell is empty, a code is a leaf
// unless another code of the file continues it (isParentOf).
#pragma once

#include "io/TesvorError.h"
#include "sheets/Sheet.h"
#include "vouchers/Subjects.h"

// Why the file as a whole gives no chart: it cannot be read, or no sheet has the header.
class SubjectFileError : public TesvorError {
public:
    using TesvorError::TesvorError;
};

// One row below the header: its subject, or the reason it is refused.
struct SubjectRow {
    int fileRow = 0; // as the spreadsheet numbers it, from 1
    Subject subject;
    QString refusal;
};

struct SubjectSheetRead {
    QString sheet;              // the worksheet the header is on
    int headerRow = 0;          // as the spreadsheet numbers it
    bool leavesDerived = false; // the file has no 末级 column
    QList<SubjectRow> rows;     // blank rows left out
};

namespace SubjectSheet {
// The first sheet with a header. Throws SubjectFileError naming what is missing.
SubjectSheetRead read(const QList<Sheet>& sheets);
// Whether `code` continues `parent` one or more levels down, as the 4-2-2 codes do: it begins
// with `parent` and goes on with a digit or a separator (. - _ / or a blank): "1002.01" and
// "100201" continue "1002", "10021" does too, "1003" does not.
bool isParentOf(const QString& parent, const QString& code);
} // namespace SubjectSheet
