/*
 * Joins the lines with a final newline, then prints them or writes them as UTF-8 over the target
 * file, truncated first. The reported count leaves out the header line, so three lines report 2
 * rows.
 */
#include "app/CommandListing.h"

#include <QFile>
#include <QTextStream>

int putListing(const QStringList& lines, const QString& target, const QString& written, QTextStream& out,
               QTextStream& err) {
    const QString text = lines.join(u'\n') + u'\n';
    if (target.isEmpty()) {
        out << text;
        return 0;
    }
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << QStringLiteral("无法写入 %1：%2").arg(target, to.errorString()) << "\n";
        return 1;
    }
    to.write(text.toUtf8());
    out << written.arg(lines.size() - 1).arg(target) << "\n";
    return 0;
}
