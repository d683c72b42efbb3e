/*
 * Generates a demo book into a new database file. The size options are parsed into DemoBookSize
 * and judged by DemoBook::refusal, and the command is refused for a server store or an existing
 * path. The book is created under a staged name beside the target and filled by DemoBook::write,
 * which prints progress. It is then renamed into place, and any failure removes the staged file.
 */
#include "app/DemoAdminCommand.h"

#include "app/AdminStore.h"
#include "app/CommandArguments.h"
#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "demo/DemoBook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;

// The sizes from "--accounts N" and the like; an error text, empty when all is well.
QString parseSizes(const QStringList& args, DemoBookSize& size) {
    CommandArguments split;
    if (const QString error = splitArguments(args, split); !error.isEmpty())
        return error;
    if (!split.positional.isEmpty())
        return QStringLiteral("多余的参数“%1”").arg(split.positional.first());
    for (const auto& [name, value] : split.options) {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // Values must fit an unsigned 32-bit number, the type of the seed; for example 5000000000
        // is refused.
        if (!ok || n < 0 || n > std::numeric_limits<quint32>::max())
            return QStringLiteral("%1 的取值应为非负整数：%2").arg(name, value);
        // The static table maps each size option to its DemoBookSize member and is built once, on
        // the first option.
        static const QHash<QString, int DemoBookSize::*> counts = {
            {QStringLiteral("--accounts"), &DemoBookSize::accounts},
            {QStringLiteral("--clients"), &DemoBookSize::parties},
            {QStringLiteral("--bills"), &DemoBookSize::bills},
            {QStringLiteral("--months"), &DemoBookSize::months}};
        if (const auto count = counts.constFind(name); count != counts.cend())
            size.*count.value() = static_cast<int>(std::min<qlonglong>(n, INT_MAX));
        else if (name == QLatin1String("--seed"))
            size.seed = static_cast<quint32>(n);
        else
            return QStringLiteral("不认识的参数“%1”").arg(name);
    }
    // Once every option is taken, the sizes are judged as a whole, and the result is that text or
    // empty.
    return DemoBook::refusal(size);
}
} // namespace

int demoCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    if (refusedOnServer(db, QStringLiteral("demo"), err))
        return Failed;
    const QString path = db.path();
    DemoBookSize size;
    if (const QString error = parseSizes(args, size); !error.isEmpty()) {
        err << "demo: " << error << "\n";
        return BadArguments;
    }
    if (QFileInfo::exists(path)) {
        err << QStringLiteral("demo 不覆盖已有的文件：%1\n").arg(path);
        return Failed;
    }
    // The book is written beside the target and takes its name only when complete, so an
    // interrupted run never leaves a half-written book under the name asked for.
    const QString staged = path + QStringLiteral(".tesvor-demo.tmp");
    // A staged file left by an earlier interrupted run is removed first, so create starts where no
    // file exists.
    QFile::remove(staged);
    QElapsedTimer timer;
    timer.start();
    try {
        DeliveredDatabase::create(staged);
        {
            // The inner block closes this database before the rename, so the file is not held open
            // when it takes its name.
            const std::unique_ptr<Database> db = Database::open(staged);
            DemoBook::write(*db, size, [&](AccountingPeriod written, int done, int months) {
                // Progress is printed every twelfth month and at the last month; for 30 months
                // that is at 12, 24 and 30.
                if (done % 12 == 0 || done == months) {
                    out << QStringLiteral("已写到 %1（%2/%3 个月）\n")
                               .arg(written.toString(), QString::number(done), QString::number(months));
                    out.flush();
                }
            });
        }
        if (!QFile::rename(staged, path))
            throw TesvorError(QStringLiteral("无法把 %1 改名为 %2").arg(staged, path));
    } catch (const std::exception& e) {
        QFile::remove(staged);
        err << QString::fromUtf8(e.what()) << "\n";
        return Failed;
    }
    out << QStringLiteral("已生成演示账簿 %1：%2 个账户，%3 个客户和供应商，%4 张单据，%5 个月，用时 %6 秒\n")
               .arg(path, QString::number(size.accounts), QString::number(size.parties),
                    QString::number(size.bills), QString::number(size.months),
                    QString::number(timer.elapsed() / 1000.0, 'f', 1));
    return 0;
}
