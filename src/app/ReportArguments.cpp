#include "app/ReportArguments.h"

QString parseReportArguments(const QStringList& args, ReportCommandKind command, const QDate& today,
                             ReportArguments& parsed) {
    const bool render = command == ReportCommandKind::Render;
    parsed = ReportArguments();
    parsed.report.today = today;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--data")) {
            parsed.report.rowsPath = value();
        } else if (a == QLatin1String("--today")) {
            parsed.report.today = QDate::fromString(value(), Qt::ISODate);
            if (!parsed.report.today.isValid())
                return QStringLiteral("--today 应为 YYYY-MM-DD 格式的日期");
        } else if (render && a == QLatin1String("--pdf")) {
            parsed.pdfPath = value();
        } else if (render && a == QLatin1String("--test-print")) {
            parsed.testPrint = true;
        } else if (!render && a == QLatin1String("--bill")) {
            parsed.bankForms = true;
        } else if (a.startsWith(QLatin1String("--")) || !parsed.report.templatePath.isEmpty()) {
            return QStringLiteral("不认识的参数“%1”").arg(a);
        } else {
            parsed.report.templatePath = a;
        }
    }
    if (parsed.report.templatePath.isEmpty())
        return QStringLiteral("缺少模板文件");
    if (render && parsed.pdfPath.isEmpty())
        return QStringLiteral("缺少 --pdf 输出文件");
    return {};
}

QString reportCommandUsage(ReportCommandKind command) {
    switch (command) {
    case ReportCommandKind::Render:
        return QStringLiteral(
            "用法：render 模板.apt [--data 数据文件] --pdf 输出.pdf [--today YYYY-MM-DD] [--test-print]");
    case ReportCommandKind::Preview:
        return QStringLiteral("用法：preview 模板.apt [--data 数据文件] [--today YYYY-MM-DD] [--bill]");
    case ReportCommandKind::Design:
        return QStringLiteral("用法：design 模板.apt [--data 数据文件] [--today YYYY-MM-DD] [--bill]");
    }
    return {};
}
