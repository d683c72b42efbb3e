// A report template in memory: the page, the bands and the items placed in them in millimetres.
// TemplateFile reads and writes it; Prepare runs it over the data; the designer edits it.
#pragma once

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };
enum class ItemKind { Text, Line, Rect, Image };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

namespace Border {
enum : int { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
}

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    QString name;
    // Position within the band, in mm. A line runs from the top-left to the bottom-right corner,
    // so a negative height draws it upwards.
    QRectF rect;
    // Text items: literal text with [数据集.字段] and {expression} parts.
    QString text;
    QString fontFamily;
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    bool wordWrap = false;
    bool shrinkToFit = false;
    int borders = Border::None;
    // Repeated to fill the box beside the text, so that an amount cannot be lengthened by hand.
    QString fillChar;
    // Line, rectangle and border width in mm.
    double lineWidth = 0.2;
    static constexpr double MaxLineWidth = 5;
    // Image items: the file, relative to the template's folder unless absolute.
    QString imageFile;
    // A guide shows the form's own printing in the designer and preview; only a test print prints it.
    bool guide = false;

    friend bool operator==(const ReportItem&, const ReportItem&) = default;
};

struct ReportBand {
    BandKind kind = BandKind::Title;
    double height = 20; // mm
    // Detail band: the registered name of the dataset whose rows it repeats.
    QString dataset;
    QList<ReportItem> items;

    friend bool operator==(const ReportBand&, const ReportBand&) = default;
};

struct PageSetup {
    // "A4", "A5", "B5", "A3", "Letter" or "Custom" (then customSize).
    QString paper = QStringLiteral("A4");
    QSizeF customSize{210, 297};
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};
    // Moves everything printed on paper, to calibrate one printer against one pre-printed form.
    QPointF printOffset;
    // A scanned form shown under the items in the designer and preview, never printed.
    QString backgroundImage;
    // The scan's resolution in dots per inch: the background shows at its true size from the
    // paper's top-left corner. 0 stretches it over the paper.
    double backgroundDpi = 0;

    // The ranges, in mm, that a page setup may use.
    static constexpr double MinPaperSide = 10, MaxPaperSide = 2000, MaxMargin = 200, MaxOffset = 100;
    static constexpr double MinBackgroundDpi = 1, MaxBackgroundDpi = 4800;

    // The paper's width and height in mm, orientation applied.
    QSizeF paperSize() const;
    // Whether the margins leave some room on the paper.
    bool marginsFit() const;
    // Where a background image of this many pixels lies on the paper, in mm.
    QRectF backgroundRect(const QSize& pixels) const;
    static QStringList paperNames();

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

struct ReportTemplate {
    PageSetup page;
    // In the order of BandKind, at most one band of each kind.
    QList<ReportBand> bands;
    // The folder of the file it was read from; relative image paths are resolved against it.
    QString folder;

    bool isEmpty() const { return bands.isEmpty(); }
    ReportBand* band(BandKind kind);
    const ReportBand* band(BandKind kind) const;
    // Adds the band of that kind in its place when it is missing; returns it.
    ReportBand& ensureBand(BandKind kind);
    // The image's path as a file system path.
    QString resolvePath(const QString& file) const;
    // Makes `folder` the template's folder; relative image paths are rewritten so that they
    // still name the same files (relative to the new folder, or absolute where they cannot be).
    void moveTo(const QString& newFolder);

    friend bool operator==(const ReportTemplate& a, const ReportTemplate& b) {
        return a.page == b.page && a.bands == b.bands;
    }
};

// The band's keyword in template files ("title") and its caption in the designer ("报表标题").
QString bandKeyword(BandKind kind);
QString bandCaption(BandKind kind);
const QList<BandKind>& allBandKinds();
