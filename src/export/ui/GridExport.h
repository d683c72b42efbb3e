// "导出" of every list window: asks for a file name, writes all rows of the window's grid to an
// .xls (or .xlsx) spreadsheet with progress for large grids, and says how it went.
#pragma once

class DataGrid;
class Prompt;
class QWidget;
class SheetSource;

// Does nothing when the person cancels the dialog. The chosen name's extension is replaced by
// ".xls", or by ".xlsx" when that type was chosen. Shows "系统提示：数据导出成功！" once
// written, or the reason when the file cannot be written.
void exportGrid(DataGrid& grid, Prompt& prompt);
// The same for rows that are not a grid's (a table a window lays out itself); the progress shows
// over `parent`.
void exportSheetWithPrompt(SheetSource& source, Prompt& prompt, QWidget* parent);
