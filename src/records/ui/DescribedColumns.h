// Puts a described list's columns on a grid: which fields in which order, their widths, and what
// each column lets the user do (sort, filter, group), and the sums under it.
#pragma once

#include "records/RecordList.h"

class DataGrid;

void showDescribedColumns(DataGrid& grid, const QList<ListColumn>& columns);
