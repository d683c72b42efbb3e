#include "PdfReference.h"

#include <QFile>

namespace {
constexpr double ToleranceMm = 0.5;
} // namespace

QString referenceText(const PdfText& pdf) {
    QStringList lines;
    for (int p = 0; p < pdf.pageSizes.size(); ++p)
        lines << QString("page %1 %2x%3")
                     .arg(p + 1)
                     .arg(pdf.pageSizes[p].width(), 0, 'f', 0)
                     .arg(pdf.pageSizes[p].height(), 0, 'f', 0);
    for (const PdfWord& w : pdf.words)
        lines << QString("%1\t%2\t%3\t%4").arg(w.page).arg(w.x, 0, 'f', 1).arg(w.y, 0, 'f', 1).arg(w.text);
    return lines.join('\n') + '\n';
}

QString differenceFromReference(const PdfText& pdf, const QString& referencePath) {
    if (!pdf.error.isEmpty())
        return pdf.error;
    QFile f(referencePath);
    if (!f.open(QIODevice::ReadOnly))
        return "no reference " + referencePath;
    const QStringList expected = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList got = referenceText(pdf).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < qMax(got.size(), expected.size()); ++i) {
        const QString g = got.value(i), e = expected.value(i);
        const QString where = QString("line %1: %2 / expected %3").arg(i + 1).arg(g, e);
        const QStringList gs = g.split('\t'), es = e.split('\t');
        if (es.size() != 4 || gs.size() != 4) {
            if (g != e)
                return where;
            continue;
        }
        if (gs[0] != es[0] || gs[3] != es[3] || qAbs(gs[1].toDouble() - es[1].toDouble()) > ToleranceMm ||
            qAbs(gs[2].toDouble() - es[2].toDouble()) > ToleranceMm)
            return where;
    }
    return {};
}
