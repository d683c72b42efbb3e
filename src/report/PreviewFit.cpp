#include "report/PreviewFit.h"

#include <QRegularExpression>

namespace PreviewFit {

std::optional<int> parsePercent(const QString& typed) {
    // NFKC turns full-width digits and "％" into their ASCII forms.
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]{1,6})\\s*%?\\s*$"));
    const QRegularExpressionMatch match = number.match(typed.normalized(QString::NormalizationForm_KC));
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int percent = match.captured(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return qBound(MinPercent, percent, MaxPercent);
}

QString percentText(double zoom) {
    return QStringLiteral("%1%").arg(qRound(zoom * 100));
}

QSize windowSize(const QSize& page, const QSize& chrome, const QSize& minimum, const QSize& available) {
    return (page + chrome).expandedTo(minimum).boundedTo(available);
}

} // namespace PreviewFit
