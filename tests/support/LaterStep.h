// A step no version has taken yet, for the tests of how a described step is rendered: the
// description with a new table, a column added to an older table and an index added to another.
#pragma once

#include "data/SchemaModel.h"

namespace LaterStep {

inline constexpr int Version = 13;

inline QList<SchemaModel::Table> tables() {
    using namespace SchemaModel;
    QList<Table> all = SchemaModel::tables();
    Table notes;
    notes.name = QStringLiteral("Tnote");
    notes.key = Key::Identity;
    notes.keyName = QStringLiteral("Fid");
    Column day;
    day.name = QStringLiteral("Fdate");
    day.kind = Kind::Date;
    day.presence = Presence::NotNull;
    Column amount;
    amount.name = QStringLiteral("Famount");
    amount.kind = Kind::Money;
    notes.columns = {day, amount};
    Index byDay;
    byDay.name = QStringLiteral("Tnote_day");
    byDay.columns = {QStringLiteral("Fdate")};
    notes.indexes = {byDay};
    all << notes.from(Version);
    for (Table& t : all) {
        if (t.name == QLatin1String("Taccount")) {
            Column memo;
            memo.name = QStringLiteral("Fmemo");
            memo.width = 30;
            t.columns << memo.from(Version);
        }
        if (t.name == QLatin1String("Tdesc")) {
            Index byName;
            byName.name = QStringLiteral("Tdesc_name");
            byName.columns = {QStringLiteral("Fname")};
            t.indexes << byName.from(Version);
        }
    }
    return all;
}

} // namespace LaterStep
