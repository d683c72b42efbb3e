// The one painter of report pages: the preview, the printer and the PDF all paint through it,
// so what is previewed is what is printed.
#pragma once

#include "report/PreparedReport.h"

class QPainter;

enum class RenderTarget {
    Screen, // background and guides shown, print offset ignored
    Paper,  // what goes on the pre-printed form: no background, no guides, print offset applied
    // On plain paper, to hold against the form: a millimetre grid, the outline of every box the
    // data goes into, the guides and the data, print offset applied; no background.
    TestPrint,
};

// Paints the page with the painter's origin at the paper's top-left corner and `pxPerMm`
// device pixels per millimetre.
void renderPage(QPainter& painter, const PreparedReport& report, int page, double pxPerMm,
                RenderTarget target);

// Paints one item; `image` is the item's picture for an image item. The designer draws with it too.
void paintItem(QPainter& painter, const ReportItem& item, const QString& text, double pxPerMm,
               const QImage* image);
