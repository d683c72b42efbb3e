// Why a spreadsheet file could not be read: not there, of a kind the readers do not know, damaged
// or cut short. The message names the file as its caller does ("对账单文件 /路径/x.xls").
#pragma once

#include "io/TesvorError.h"

class SheetError : public TesvorError {
public:
    using TesvorError::TesvorError;
};
