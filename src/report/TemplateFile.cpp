#include "report/TemplateFile.h"

#include "io/FileReplacement.h"
#include "io/WriteFailure.h"
#include "report/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <cmath>

namespace {

const QString Magic = QStringLiteral("tesvor-report");
// The largest position or size, in mm, an item or band may have.
constexpr double MaxCoordinate = 10000;

struct Line {
    QString keyword;
    QHash<QString, QString> attributes;
    QStringList order;
};

class LineError {
public:
    QString message;
};

Line splitLine(const QString& text) {
    Line line;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    while (i < n && !text[i].isSpace())
        line.keyword += text[i++];
    for (skipBlanks(); i < n; skipBlanks()) {
        QString key;
        while (i < n && text[i] != u'=' && !text[i].isSpace())
            key += text[i++];
        if (i >= n || text[i] != u'=')
            throw LineError{QStringLiteral("“%1”后缺少“=”").arg(key)};
        ++i;
        QString value;
        if (i < n && text[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < n) {
                    const QChar e = text[i++];
                    value += e == u'n' ? QChar(u'\n') : e;
                } else {
                    value += c;
                }
            }
            if (!closed)
                throw LineError{QStringLiteral("属性“%1”的引号没有结束").arg(key)};
        } else {
            while (i < n && !text[i].isSpace())
                value += text[i++];
        }
        if (line.attributes.contains(key))
            throw LineError{QStringLiteral("属性“%1”重复").arg(key)};
        line.attributes.insert(key, value);
        line.order << key;
    }
    return line;
}

class Reader {
public:
    explicit Reader(const Line& line)
        : m_line(line) {}
    ~Reader() = default;

    QString text(const QString& key, const QString& fallback = {}) {
        m_used << key;
        return m_line.attributes.value(key, fallback);
    }
    bool has(const QString& key) const { return m_line.attributes.contains(key); }
    double number(const QString& key, double fallback, double min = -MaxCoordinate,
                  double max = MaxCoordinate) {
        if (!has(key)) {
            m_used << key;
            return fallback;
        }
        return checked(key, text(key), min, max);
    }
    bool flag(const QString& key) {
        const QString v = text(key, QStringLiteral("0"));
        if (v != QLatin1String("0") && v != QLatin1String("1"))
            throw LineError{QStringLiteral("属性“%1”只能是 0 或 1").arg(key)};
        return v == QLatin1String("1");
    }
    QList<double> numbers(const QString& key, int count, QList<double> fallback, double min, double max) {
        if (!has(key)) {
            m_used << key;
            return fallback;
        }
        const QStringList parts = text(key).split(u',');
        if (parts.size() != count)
            throw LineError{
                QStringLiteral("属性“%1”应为 %2 个以逗号分隔的数值").arg(key, QString::number(count))};
        QList<double> values;
        for (const QString& p : parts)
            values << checked(key, p, min, max);
        return values;
    }
    template <typename E>
    E choice(const QString& key, const QList<std::pair<QString, E>>& options, E fallback) {
        if (!has(key)) {
            m_used << key;
            return fallback;
        }
        const QString v = text(key);
        for (const auto& [name, value] : options)
            if (name == v)
                return value;
        throw LineError{QStringLiteral("属性“%1”的值“%2”无效").arg(key, v)};
    }
    void finish() const {
        for (const QString& key : m_line.order)
            if (!m_used.contains(key))
                throw LineError{QStringLiteral("未知的属性“%1”").arg(key)};
    }

private:
    // NaN and infinity compare false with every bound, so they are refused first.
    double checked(const QString& key, const QString& value, double min, double max) const {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw LineError{
                QStringLiteral("属性“%1”不是有效的数值：%2").arg(key, m_line.attributes.value(key))};
        if (v < min || v > max)
            throw LineError{QStringLiteral("属性“%1”的数值 %2 超出范围（%3 到 %4）")
                                .arg(key, value.trimmed(), QString::number(min), QString::number(max))};
        return v;
    }

    const Line& m_line;
    QStringList m_used;
};

const QList<std::pair<QString, HAlign>> HAligns{{QStringLiteral("left"), HAlign::Left},
                                                {QStringLiteral("center"), HAlign::Center},
                                                {QStringLiteral("right"), HAlign::Right}};
const QList<std::pair<QString, VAlign>> VAligns{{QStringLiteral("top"), VAlign::Top},
                                                {QStringLiteral("middle"), VAlign::Middle},
                                                {QStringLiteral("bottom"), VAlign::Bottom}};

int parseBorders(const QString& text) {
    int borders = Border::None;
    for (QChar c : text) {
        switch (c.unicode()) {
        case 'l':
            borders |= Border::Left;
            break;
        case 't':
            borders |= Border::Top;
            break;
        case 'r':
            borders |= Border::Right;
            break;
        case 'b':
            borders |= Border::Bottom;
            break;
        default:
            throw LineError{QStringLiteral("边框“%1”只能由 l、t、r、b 组成").arg(text)};
        }
    }
    return borders;
}

QString bordersText(int borders) {
    QString s;
    if (borders & Border::Left)
        s += u'l';
    if (borders & Border::Top)
        s += u't';
    if (borders & Border::Right)
        s += u'r';
    if (borders & Border::Bottom)
        s += u'b';
    return s;
}

void readPage(Reader& r, PageSetup& page) {
    page.paper = r.text(QStringLiteral("paper"), page.paper);
    if (!PageSetup::paperNames().contains(page.paper))
        throw LineError{QStringLiteral("未知的纸张“%1”").arg(page.paper)};
    const QList<double> size =
        r.numbers(QStringLiteral("size"), 2, {210, 297}, PageSetup::MinPaperSide, PageSetup::MaxPaperSide);
    page.customSize = QSizeF(size[0], size[1]);
    page.landscape =
        r.choice<bool>(QStringLiteral("orientation"),
                       {{QStringLiteral("portrait"), false}, {QStringLiteral("landscape"), true}}, false);
    const QList<double> m =
        r.numbers(QStringLiteral("margins"), 4, {10, 10, 10, 10}, 0, PageSetup::MaxMargin);
    page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
    if (!page.marginsFit())
        throw LineError{QStringLiteral("页边距超出了纸张")};
    const QList<double> o =
        r.numbers(QStringLiteral("offset"), 2, {0, 0}, -PageSetup::MaxOffset, PageSetup::MaxOffset);
    page.printOffset = QPointF(o[0], o[1]);
    page.backgroundImage = r.text(QStringLiteral("background"));
    if (r.has(QStringLiteral("background-dpi")))
        page.backgroundDpi = r.number(QStringLiteral("background-dpi"), 0, PageSetup::MinBackgroundDpi,
                                      PageSetup::MaxBackgroundDpi);
}

ReportItem readItem(Reader& r, ItemKind kind) {
    ReportItem item;
    item.kind = kind;
    item.name = r.text(QStringLiteral("name"));
    item.rect = QRectF(r.number(QStringLiteral("x"), 0), r.number(QStringLiteral("y"), 0),
                       r.number(QStringLiteral("w"), 0), r.number(QStringLiteral("h"), 0));
    item.lineWidth = r.number(QStringLiteral("line-width"), 0.2, 0, ReportItem::MaxLineWidth);
    item.guide = r.flag(QStringLiteral("guide"));
    if (kind == ItemKind::Text) {
        item.text = r.text(QStringLiteral("text"));
        item.fontFamily = r.text(QStringLiteral("font"));
        item.fontSize = r.number(QStringLiteral("size"), 10);
        if (item.fontSize < 1 || item.fontSize > 200)
            throw LineError{QStringLiteral("字号应在 1 到 200 之间")};
        item.bold = r.flag(QStringLiteral("bold"));
        item.italic = r.flag(QStringLiteral("italic"));
        item.align = r.choice(QStringLiteral("align"), HAligns, HAlign::Left);
        item.valign = r.choice(QStringLiteral("valign"), VAligns, VAlign::Middle);
        item.wordWrap = r.flag(QStringLiteral("wrap"));
        item.shrinkToFit = r.flag(QStringLiteral("shrink"));
        item.borders = parseBorders(r.text(QStringLiteral("border")));
        item.fillChar = r.text(QStringLiteral("fill"));
        if (item.fillChar.size() > 1)
            throw LineError{QStringLiteral("填充字符只能是一个字符")};
    } else if (kind == ItemKind::Image) {
        item.imageFile = r.text(QStringLiteral("file"));
    }
    return item;
}

} // namespace

namespace TemplateFile {

ReportTemplate read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("无法打开报表模板文件“%1”：%2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw ReportError(QStringLiteral("报表模板文件“%1”不是 UTF-8 文本").arg(path));
    ReportTemplate report = parse(text, path);
    report.folder = QFileInfo(path).absolutePath();
    return report;
}

ReportTemplate parse(const QString& text, const QString& fileName) {
    ReportTemplate report;
    const QStringList lines = text.split(u'\n');
    bool headerSeen = false;
    bool pageSeen = false;
    ReportBand* band = nullptr;
    for (int number = 1; number <= lines.size(); ++number) {
        const QString raw = lines[number - 1].trimmed();
        if (raw.isEmpty() || raw.startsWith(u'#'))
            continue;
        try {
            if (!headerSeen) {
                const QStringList words = raw.split(u' ', Qt::SkipEmptyParts);
                if (words.size() != 2 || words[0] != Magic)
                    throw LineError{QStringLiteral("不是 Tesvor 报表模板（第一行应为“%1 %2”）")
                                        .arg(Magic, QString::number(FormatVersion))};
                bool ok = false;
                const int version = words[1].toInt(&ok);
                if (!ok || version < 1)
                    throw LineError{QStringLiteral("版本号“%1”无效").arg(words[1])};
                if (version > FormatVersion)
                    throw LineError{QStringLiteral("模板版本 %1 比本程序支持的版本 %2 新")
                                        .arg(QString::number(version), QString::number(FormatVersion))};
                headerSeen = true;
                continue;
            }
            const Line line = splitLine(raw);
            Reader r(line);
            if (line.keyword == QLatin1String("page")) {
                if (pageSeen)
                    throw LineError{QStringLiteral("page 只能出现一次")};
                pageSeen = true;
                readPage(r, report.page);
            } else if (line.keyword == QLatin1String("band")) {
                const QString keyword = r.text(QStringLiteral("kind"));
                auto kind = std::find_if(allBandKinds().begin(), allBandKinds().end(),
                                         [&](BandKind k) { return bandKeyword(k) == keyword; });
                if (kind == allBandKinds().end())
                    throw LineError{QStringLiteral("未知的区域“%1”").arg(keyword)};
                if (report.band(*kind))
                    throw LineError{QStringLiteral("区域“%1”重复").arg(keyword)};
                band = &report.ensureBand(*kind);
                band->height = r.number(QStringLiteral("height"), 20, 0, PageSetup::MaxPaperSide);
                if (band->height <= 0)
                    throw LineError{QStringLiteral("区域高度必须大于 0")};
                band->dataset = r.text(QStringLiteral("dataset"));
                if (*kind == BandKind::Detail && band->dataset.isEmpty())
                    throw LineError{QStringLiteral("明细区域缺少 dataset")};
            } else {
                const QList<std::pair<QString, ItemKind>> kinds{{QStringLiteral("text"), ItemKind::Text},
                                                                {QStringLiteral("line"), ItemKind::Line},
                                                                {QStringLiteral("rect"), ItemKind::Rect},
                                                                {QStringLiteral("image"), ItemKind::Image}};
                auto kind = std::find_if(kinds.begin(), kinds.end(),
                                         [&](const auto& k) { return k.first == line.keyword; });
                if (kind == kinds.end())
                    throw LineError{QStringLiteral("未知的元素“%1”").arg(line.keyword)};
                if (!band)
                    throw LineError{QStringLiteral("项目必须放在区域（band）之内")};
                band->items << readItem(r, kind->second);
            }
            r.finish();
        } catch (const LineError& e) {
            throw ReportError(QStringLiteral("报表模板文件“%1”第 %2 行：%3")
                                  .arg(fileName, QString::number(number), e.message));
        }
    }
    if (!headerSeen)
        throw ReportError(QStringLiteral("报表模板文件“%1”是空的").arg(fileName));
    return report;
}

namespace {

QString num(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString quoted(const QString& value) {
    QString s = value;
    s.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'"', QLatin1String("\\\""))
        .replace(u'\n', QLatin1String("\\n"));
    return u'"' + s + u'"';
}

template <typename E> QString choiceName(const QList<std::pair<QString, E>>& options, E value) {
    for (const auto& [name, v] : options)
        if (v == value)
            return name;
    return {};
}

QString itemLine(const ReportItem& item) {
    static const char* const keywords[] = {"text", "line", "rect", "image"};
    QStringList parts{QLatin1String(keywords[int(item.kind)])};
    if (!item.name.isEmpty())
        parts << QStringLiteral("name=") + quoted(item.name);
    parts << QStringLiteral("x=%1 y=%2 w=%3 h=%4")
                 .arg(num(item.rect.x()), num(item.rect.y()), num(item.rect.width()),
                      num(item.rect.height()));
    if (item.kind == ItemKind::Text) {
        parts << QStringLiteral("text=") + quoted(item.text);
        if (!item.fontFamily.isEmpty())
            parts << QStringLiteral("font=") + quoted(item.fontFamily);
        parts << QStringLiteral("size=") + num(item.fontSize);
        if (item.bold)
            parts << QStringLiteral("bold=1");
        if (item.italic)
            parts << QStringLiteral("italic=1");
        if (item.align != HAlign::Left)
            parts << QStringLiteral("align=") + choiceName(HAligns, item.align);
        if (item.valign != VAlign::Middle)
            parts << QStringLiteral("valign=") + choiceName(VAligns, item.valign);
        if (item.wordWrap)
            parts << QStringLiteral("wrap=1");
        if (item.shrinkToFit)
            parts << QStringLiteral("shrink=1");
        if (item.borders)
            parts << QStringLiteral("border=") + bordersText(item.borders);
        if (!item.fillChar.isEmpty())
            parts << QStringLiteral("fill=") + quoted(item.fillChar);
    } else if (item.kind == ItemKind::Image) {
        parts << QStringLiteral("file=") + quoted(item.imageFile);
    }
    if (item.lineWidth != 0.2)
        parts << QStringLiteral("line-width=") + num(item.lineWidth);
    if (item.guide)
        parts << QStringLiteral("guide=1");
    return parts.join(u' ');
}

} // namespace

int versionNeeded(const ReportTemplate& report) {
    return report.page.backgroundDpi > 0 ? 2 : 1;
}

QString toText(const ReportTemplate& report) {
    QStringList lines{QStringLiteral("%1 %2").arg(Magic, QString::number(versionNeeded(report)))};
    const PageSetup& p = report.page;
    QString page = QStringLiteral("page paper=%1").arg(p.paper);
    if (p.paper == QLatin1String("Custom"))
        page += QStringLiteral(" size=%1,%2").arg(num(p.customSize.width()), num(p.customSize.height()));
    page += QStringLiteral(" orientation=%1").arg(p.landscape ? "landscape" : "portrait");
    page += QStringLiteral(" margins=%1,%2,%3,%4")
                .arg(num(p.margins.left()), num(p.margins.top()), num(p.margins.right()),
                     num(p.margins.bottom()));
    page += QStringLiteral(" offset=%1,%2").arg(num(p.printOffset.x()), num(p.printOffset.y()));
    if (!p.backgroundImage.isEmpty())
        page += QStringLiteral(" background=") + quoted(p.backgroundImage);
    if (p.backgroundDpi > 0)
        page += QStringLiteral(" background-dpi=") + num(p.backgroundDpi);
    lines << page;
    for (const ReportBand& band : report.bands) {
        QString b = QStringLiteral("band kind=%1 height=%2").arg(bandKeyword(band.kind), num(band.height));
        if (!band.dataset.isEmpty())
            b += QStringLiteral(" dataset=") + quoted(band.dataset);
        lines << b;
        for (const ReportItem& item : band.items)
            lines << QStringLiteral("  ") + itemLine(item);
    }
    return lines.join(u'\n') + u'\n';
}

void write(const ReportTemplate& report, const QString& path) {
    try {
        replaceFileContents(path, toText(report).toUtf8());
    } catch (const WriteFailure& failure) {
        throw ReportError(QStringLiteral("无法保存报表模板文件“%1”：%2").arg(path, failure.reason()));
    }
}

} // namespace TemplateFile
