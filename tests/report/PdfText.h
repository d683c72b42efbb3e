// The words of a PDF with their positions, read with `pdftotext -bbox` (poppler-utils), so that
// tests judge a PDF by what it shows and where, never by its bytes.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

struct PdfWord {
    int page = 0; // 1-based
    double x = 0; // left edge, mm from the paper's left
    double y = 0; // top edge, mm from the paper's top
    QString text;
};

struct PdfText {
    QList<QSizeF> pageSizes; // mm
    QList<PdfWord> words;
    QString error;

    QStringList wordsOnPage(int page) const;
    // The first word equal to `text` on the page, or nullptr.
    const PdfWord* find(int page, const QString& text) const;
};

PdfText readPdfText(const QString& pdfPath);
