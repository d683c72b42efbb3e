// The spreadsheet file formats an export can write, and how a file name selects one.
#pragma once

#include <QString>

#include <optional>

enum class SheetFormat { Xls, Xlsx, Csv };

// The format a file's extension names (".xls", ".xlsx", ".csv", in any case); none for others.
std::optional<SheetFormat> sheetFormatOfFile(const QString& path);

// The path with its file name's extension replaced by the format's: "月报.txt" becomes "月报.xls".
QString withSheetExtension(const QString& path, SheetFormat format);

// ".xls", ".xlsx" or ".csv".
QString sheetExtension(SheetFormat format);
