// Puts prepared pages on a paged device, a printer or a PDF file, at the template's paper size.
#pragma once

#include "report/PageRenderer.h"

class QPagedPaintDevice;

// The device's page layout for the template's paper: its size and orientation, no margins.
void setPaperLayout(QPagedPaintDevice& device, const PageSetup& page);

// Paints pages first..last (0-based, inclusive), `copies` times; false when the device cannot be
// painted on.
bool paintPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last,
                RenderTarget target, int copies = 1);

// Writes all pages to a PDF file; throws ReportError when the file cannot be written or there
// is no page.
void writePdf(const PreparedReport& report, const QString& path, RenderTarget target = RenderTarget::Paper);
