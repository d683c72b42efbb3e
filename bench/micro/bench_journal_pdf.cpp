// Benchmark, not a test: prepares the shipped journal template over 10,000 rows and writes the PDF,
// printing how long each step takes. Run: build/bench/bench_journal_pdf [rows]
#include "report/MemoryDataSource.h"
#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/TemplateFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

FieldDef field(const char* name, FieldKind kind) {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.kind = kind;
    f.formatted = kind == FieldKind::Money;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;

    MemoryDataSource corp({field("Fname", FieldKind::Text)});
    corp.addRow({QStringLiteral("江南精密机械有限公司")});
    corp.setCurrentRow(0);
    MemoryDataSource journal({field("Faccnumb", FieldKind::Text), field("Faccname", FieldKind::Text),
                              field("Fyea", FieldKind::Integer), field("Fmon", FieldKind::Integer),
                              field("Fday", FieldKind::Integer), field("Fnumb", FieldKind::Text),
                              field("Fvouc", FieldKind::Text), field("Fdesc", FieldKind::Text),
                              field("Fdebi", FieldKind::Money), field("Fcred", FieldKind::Money),
                              field("Fdebicred", FieldKind::Text), field("Fbala", FieldKind::Money),
                              field("Fname", FieldKind::Text)});
    Money balance = Money::fromCents(15'000'000);
    for (int i = 0; i < rows; ++i) {
        const bool receipt = i % 3 == 0;
        const Money amount = Money::fromCents(10'000 + (i * 7919) % 900'000);
        balance += receipt ? amount : -amount;
        journal.addRow({QStringLiteral("1002"), QStringLiteral("工行基本户"), qint64(2026),
                        qint64(1 + i % 12), qint64(1 + i % 28), QStringLiteral("FK%1").arg(1001 + i),
                        QStringLiteral("记%1").arg(i % 300),
                        receipt ? QStringLiteral("收到货款") : QStringLiteral("支付材料款"),
                        receipt ? QVariant::fromValue(amount) : QVariant(),
                        receipt ? QVariant() : QVariant::fromValue(amount),
                        balance.isNegative() ? QStringLiteral("贷") : QStringLiteral("借"),
                        QVariant::fromValue(balance.abs()), QStringLiteral("无锡太湖钢材贸易有限公司")});
    }
    journal.setCurrentRow(0);
    const DataSources sources{{QStringLiteral("单位信息"), &corp}, {QStringLiteral("日记账"), &journal}};
    const FunctionTable functions;
    const QString templatePath = QStringLiteral(TESVOR_SOURCE_DIR "/report/accdet.apt");

    QElapsedTimer timer;
    timer.start();
    const ReportTemplate report = TemplateFile::read(templatePath);
    const PreparedReport pages =
        prepareReport({&report, &sources, &functions, QDate(2026, 12, 31), templatePath, nullptr});
    const qint64 prepareMs = timer.restart();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("journal.pdf"));
    writePdf(pages, pdf);
    const qint64 pdfMs = timer.elapsed();
    std::printf("journal of %d rows: %d pages; prepare %lld ms, PDF %lld ms (%.1f MB), total %lld ms\n", rows,
                pages.pageCount(), prepareMs, pdfMs, QFileInfo(pdf).size() / 1048576.0, prepareMs + pdfMs);
    return 0;
}
