// tesvor-bench: times the program's operations on a generated book beside their floors and
// prints one line per operation with the time, the floor, their ratio, the target and the peak
// memory of the process that ran it. Each operation runs in a process of its own, on a copy of
// the book, so its peak memory is its own and the book given is never changed.
#include "Operations.h"

#include "data/DeliveredDatabase.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>

namespace {
constexpr const char* Usage = "用法：tesvor-bench 账簿文件 [--runs N] [--only 操作]\n"
                              "账簿文件由 tesvor-admin demo --db 文件 生成。操作：";

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The child's side: runs one operation and writes its figures as tab-separated lines.
int runOperation(int argc, char** argv, const QString& name, const BenchSetting& setting) {
    QApplication app(argc, argv);
    for (const NamedOperation& op : benchOperations()) {
        if (op.name != name)
            continue;
        for (const Figure& f : op.run(setting))
            std::printf("F\t%s\t%.1f\t%.1f\t%s\t%d\n", qPrintable(f.operation), f.ms, f.floorMs,
                        qPrintable(f.target), f.met ? 1 : 0);
        std::printf("P\t%ld\n", peakMemoryKb());
        return 0;
    }
    std::fprintf(stderr, "unknown operation %s\n", qPrintable(name));
    return 2;
}

QString column(const QString& text, int width) {
    // Chinese characters take two columns of a terminal.
    int shown = 0;
    for (const QChar c : text)
        shown += c.unicode() >= 0x2E80 ? 2 : 1;
    return text + QString(std::max(1, width - shown), u' ');
}

// The driver's side: one child process per operation, its lines printed as a table.
int runAll(const QString& book, int runs, const QString& only) {
    QTemporaryDir folder;
    const QString copy = folder.filePath(DeliveredDatabase::FileName);
    if (!QFile::copy(book, copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(book));
        return 1;
    }
    QTextStream out(stdout);
    out << column(QStringLiteral("操作"), 52) << column(QStringLiteral("用时"), 12)
        << column(QStringLiteral("下限"), 12) << column(QStringLiteral("倍数"), 8)
        << column(QStringLiteral("目标"), 12) << column(QStringLiteral("达到"), 6)
        << QStringLiteral("峰值内存") << "\n";
    out.flush();
    bool allMet = true;
    for (const NamedOperation& op : benchOperations()) {
        if (!only.isEmpty() && op.name != only)
            continue;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--op"), op.name, QStringLiteral("--book"), copy,
                     QStringLiteral("--runs"), QString::number(runs)});
        child.waitForFinished(-1);
        if (child.exitCode() != 0) {
            out << op.name << ": failed\n";
            allMet = false;
            continue;
        }
        const QStringList lines =
            QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QString peak;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("P\t")))
                peak = QStringLiteral("%1 MB").arg(line.section(u'\t', 1).toDouble() / 1024, 0, 'f', 0);
        for (const QString& line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.first() != QLatin1String("F") || f.size() < 6)
                continue;
            const double ms = f[2].toDouble();
            const double floor = f[3].toDouble();
            const bool met = f[5] == QLatin1String("1");
            allMet = allMet && met;
            out << column(f[1], 52) << column(QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 10 ? 1 : 0), 12)
                << column(floor < 0 ? QStringLiteral("—")
                                    : QStringLiteral("%1 ms").arg(floor, 0, 'f', floor < 10 ? 1 : 0),
                          12)
                << column(floor <= 0 ? QStringLiteral("—") : QStringLiteral("%1×").arg(ms / floor, 0, 'f', 1),
                          8)
                << column(f[4], 12) << column(met ? QStringLiteral("是") : QStringLiteral("否"), 6) << peak
                << "\n";
            out.flush();
        }
    }
    return allMet ? 0 : 3;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() == 2 && args[0] == QLatin1String("--started-program"))
        return startedProgram(argc, argv, args[1]);

    QString book, op, only;
    int runs = 3;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--runs") && next.toInt() > 0) {
            runs = next.toInt();
            ++i;
        } else if (a == QLatin1String("--op") && !next.isEmpty()) {
            op = next;
            ++i;
        } else if (a == QLatin1String("--book") && !next.isEmpty()) {
            book = next;
            ++i;
        } else if (a == QLatin1String("--only") && !next.isEmpty()) {
            only = next;
            ++i;
        } else if (book.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            book = a;
        } else {
            book.clear();
            break;
        }
    }
    if (!op.isEmpty() && !book.isEmpty())
        return runOperation(argc, argv, op, {book, runs});
    if (book.isEmpty() || !QFile::exists(book)) {
        QCoreApplication app(argc, argv);
        QStringList names;
        for (const NamedOperation& o : benchOperations())
            names << o.name;
        std::fprintf(stderr, "%s%s\n", Usage, qPrintable(names.join(QStringLiteral(", "))));
        return 2;
    }
    QCoreApplication app(argc, argv);
    return runAll(book, runs, only);
}
