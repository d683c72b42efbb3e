// The pages a template produced over the data: every item placed on its page in mm, with the
// text it shows. The renderer paints these on the preview, on a printer and into a PDF.
#pragma once

#include "report/ReportTemplate.h"

#include <QHash>
#include <QImage>

struct PlacedItem {
    ReportItem item; // rect in mm from the paper's top-left corner
    QString text;    // the shown text of a text item
};

struct PreparedPage {
    QList<PlacedItem> items;
};

struct PreparedReport {
    PageSetup page;
    QList<PreparedPage> pages;
    // The images the pages use, by the file name the item gives, loaded once.
    QHash<QString, QImage> images;
    QImage background;

    int pageCount() const { return int(pages.size()); }
};
