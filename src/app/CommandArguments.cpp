/*
 * Each word starting with "--" takes the next word as its value, whatever that word is, and every
 * other word is positional; a trailing option stops with an error.
 */
#include "app/CommandArguments.h"

QString splitArguments(const QStringList& args, CommandArguments& split) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            split.positional << a;
            continue;
        }
        if (i + 1 >= args.size())
            return QStringLiteral("%1 缺少取值").arg(a);
        split.options.append({a, args.at(++i)});
    }
    return {};
}
