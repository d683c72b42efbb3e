// Runs a template over the registered data sources and lays out its pages: the title on the
// first page, page and column headers on every page, one detail band per row with page breaks,
// the summary after the last row, the page footer at the foot of every page.
#pragma once

#include "report/Evaluator.h"
#include "report/PreparedReport.h"

#include <functional>

struct PrepareInput {
    const ReportTemplate* report = nullptr;
    const DataSources* sources = nullptr;
    const FunctionTable* functions = nullptr;
    QDate today;
    QString fileName; // names the template in messages
    // Called after each page is filled, when set: (pages done, page count).
    std::function<void(int, int)> progress;
};

// Throws ReportError naming the template file and the item for an expression that does not
// parse or cannot be evaluated, and for a detail band over a dataset that is not registered.
// A template without bands gives no pages.
PreparedReport prepareReport(const PrepareInput& input);
