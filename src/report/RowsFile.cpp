#include "report/RowsFile.h"

#include "data/Money.h"
#include "report/ReportError.h"

#include <QDate>

#include <QFile>
#include <QStringDecoder>

namespace {

struct RowsError {
    QString message;
};

QString unescape(const QString& cell) {
    QString s;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell[i] == u'\\' && i + 1 < cell.size()) {
            const QChar e = cell[++i];
            s += e == u't' ? QChar(u'\t') : e == u'n' ? QChar(u'\n') : e;
        } else {
            s += cell[i];
        }
    }
    return s;
}

FieldDef parseField(const QString& declaration) {
    const QStringList parts = declaration.split(u':');
    FieldDef f;
    f.name = parts[0].trimmed();
    if (f.name.isEmpty() || parts.size() > 2)
        throw RowsError{QStringLiteral("字段“%1”应写成 名称 或 名称:类型").arg(declaration)};
    const QString kind = parts.value(1, QStringLiteral("text"));
    if (kind == QLatin1String("text"))
        f.kind = FieldKind::Text;
    else if (kind == QLatin1String("integer"))
        f.kind = FieldKind::Integer;
    else if (kind == QLatin1String("money"))
        f.kind = FieldKind::Money;
    else if (kind == QLatin1String("date"))
        f.kind = FieldKind::Date;
    else if (kind == QLatin1String("boolean"))
        f.kind = FieldKind::Boolean;
    else
        throw RowsError{QStringLiteral("字段“%1”的类型“%2”无效（text、integer、money、date、boolean）")
                            .arg(f.name, kind)};
    f.formatted = f.kind == FieldKind::Money;
    return f;
}

QVariant parseValue(const QString& cell, const FieldDef& field) {
    if (cell.isEmpty())
        return {};
    switch (field.kind) {
    case FieldKind::Text:
        return unescape(cell);
    case FieldKind::Integer: {
        bool ok = false;
        const qint64 n = cell.toLongLong(&ok);
        if (!ok)
            break;
        return QVariant::fromValue(n);
    }
    case FieldKind::Money:
        if (const auto m = Money::parse(cell))
            return QVariant::fromValue(*m);
        break;
    case FieldKind::Date: {
        const QDate d = QDate::fromString(cell, Qt::ISODate);
        if (!d.isValid())
            break;
        return d;
    }
    case FieldKind::Boolean:
        if (cell == QLatin1String("1") || cell == QLatin1String("0"))
            return cell == QLatin1String("1");
        break;
    }
    throw RowsError{QStringLiteral("字段“%1”的值“%2”无效").arg(field.name, cell)};
}

} // namespace

namespace RowsFile {

QList<RowsDataset> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("无法打开数据文件“%1”：%2").arg(path, file.errorString()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    if (decoder.hasError())
        throw ReportError(QStringLiteral("数据文件“%1”不是 UTF-8 文本").arg(path));
    return parse(text, path);
}

QList<RowsDataset> parse(const QString& text, const QString& fileName) {
    QList<RowsDataset> datasets;
    QList<int> currentGiven; // per dataset: the 1-based current row, or -1 when not given
    const QStringList lines = text.split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            if (line.startsWith(u'[')) {
                if (!line.trimmed().endsWith(u']') || line.trimmed().size() < 3)
                    throw RowsError{QStringLiteral("数据集名应写成 [名称]")};
                const QString name = line.trimmed().mid(1, line.trimmed().size() - 2).trimmed();
                for (const RowsDataset& d : datasets)
                    if (d.name == name)
                        throw RowsError{QStringLiteral("数据集“%1”重复").arg(name)};
                datasets << RowsDataset{name, std::make_shared<MemoryDataSource>()};
                currentGiven << -1;
                continue;
            }
            if (datasets.isEmpty())
                throw RowsError{QStringLiteral("第一个数据集之前不能有内容")};
            MemoryDataSource& source = *datasets.last().source;
            const QStringList cells = line.split(u'\t');
            const QString keyword = cells[0];
            const QStringList values = cells.mid(1);
            if (keyword == QLatin1String("fields")) {
                if (!source.fields().isEmpty())
                    throw RowsError{QStringLiteral("fields 重复")};
                QList<FieldDef> fields;
                for (const QString& declaration : values)
                    fields << parseField(declaration);
                if (fields.isEmpty())
                    throw RowsError{QStringLiteral("fields 之后没有字段")};
                source.setFields(fields);
            } else if (keyword == QLatin1String("captions")) {
                QList<FieldDef> fields = source.fields();
                if (values.size() != fields.size())
                    throw RowsError{QStringLiteral("captions 的个数应与 fields 相同")};
                for (int i = 0; i < fields.size(); ++i)
                    fields[i].caption = unescape(values[i]);
                source.setFields(fields);
            } else if (keyword == QLatin1String("current")) {
                bool ok = false;
                const int row = values.value(0).toInt(&ok);
                if (!ok || row < 0 || values.size() != 1)
                    throw RowsError{QStringLiteral("current 应为行号（从 1 开始，0 表示没有当前行）")};
                currentGiven.last() = row;
            } else if (keyword == QLatin1String("row")) {
                const QList<FieldDef>& fields = source.fields();
                if (fields.isEmpty())
                    throw RowsError{QStringLiteral("row 之前缺少 fields")};
                if (values.size() != fields.size())
                    throw RowsError{QStringLiteral("这一行有 %1 个值，字段有 %2 个")
                                        .arg(QString::number(values.size()), QString::number(fields.size()))};
                QVariantList row;
                for (int i = 0; i < fields.size(); ++i)
                    row << parseValue(values[i], fields[i]);
                source.addRow(row);
            } else {
                throw RowsError{
                    QStringLiteral("未知的行“%1”（应为 fields、captions、current、row）").arg(keyword)};
            }
        } catch (const RowsError& e) {
            throw ReportError(
                QStringLiteral("数据文件“%1”第 %2 行：%3").arg(fileName, QString::number(number), e.message));
        }
    }
    for (int i = 0; i < datasets.size(); ++i) {
        MemoryDataSource& source = *datasets[i].source;
        const int given = currentGiven[i];
        if (given > source.reportRowCount())
            throw ReportError(QStringLiteral("数据文件“%1”：数据集“%2”只有 %3 行，当前行 %4 不存在")
                                  .arg(fileName, datasets[i].name, QString::number(source.reportRowCount()),
                                       QString::number(given)));
        // Like an opened dataset, the first row is current unless the file says otherwise.
        source.setCurrentRow(given < 0 ? (source.reportRowCount() > 0 ? 0 : -1) : given - 1);
    }
    return datasets;
}

} // namespace RowsFile
