#include "report/ReportValue.h"

namespace ReportValue {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool isMoney(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Money>();
}

bool isInteger(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v) {
    return v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime;
}

std::optional<Money> toMoney(const QVariant& v) {
    if (isMoney(v))
        return v.value<Money>();
    try {
        if (isInteger(v)) {
            const qint64 units = v.toLongLong();
            if (units > Money::MaxCents / 100 || units < -Money::MaxCents / 100)
                return std::nullopt;
            return Money::fromCents(units * 100);
        }
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
    if (v.metaType().id() == QMetaType::QString)
        return Money::parse(v.toString());
    return std::nullopt;
}

Money numberToMoney(const QVariant& v) {
    if (isNull(v))
        return Money();
    const auto m = toMoney(v);
    if (!m)
        throw MoneyOverflow();
    return *m;
}

std::optional<qint64> toInteger(const QVariant& v) {
    if (isInteger(v))
        return v.toLongLong();
    if (isMoney(v)) {
        const Money m = v.value<Money>();
        if (m.cents() % 100 == 0)
            return m.cents() / 100;
        return std::nullopt;
    }
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

std::optional<QDate> toDate(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QString toText(const QVariant& v) {
    if (isNull(v))
        return {};
    if (isMoney(v))
        return v.value<Money>().toDisplayString();
    if (isInteger(v))
        return QString::number(v.toLongLong());
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    return v.toString();
}

} // namespace ReportValue
