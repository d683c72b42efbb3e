// Adds the seven bill functions to a report function table, under the names, parameter names,
// descriptions and groups the templates and the designer use.
#pragma once

class FunctionTable;

void registerBillFunctions(FunctionTable& table);
