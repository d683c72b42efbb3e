// Prepares a template over the rows of a rows file and writes the PDF, without a display. Needs a
// QGuiApplication (the offscreen platform will do).
#pragma once

#include "report/FunctionTable.h"
#include "report/PageRenderer.h"
#include "report/RowsReport.h"

// Returns the number of pages written; throws ReportError.
int renderToPdf(const RowsReport& report, const QString& pdfPath, RenderTarget target,
                const FunctionTable& functions);
