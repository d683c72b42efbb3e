/*
 * Turns sheets into a plan with one line per row by comparing each row's subject with the book's
 * chart by code, and applies a plan by storing only its added and revised subjects. Building the
 * plan writes nothing, so it can be shown first; apply() is a separate call taking that plan.
 */
#include "vouchers/SubjectImport.h"

#include "sheets/SheetError.h"
#include "sheets/SheetFile.h"

int SubjectImportPlan::count(SubjectChange change) const {
    return int(std::count_if(lines.cbegin(), lines.cend(),
                             [change](const SubjectImportLine& l) { return l.change == change; }));
}

QList<Subject> SubjectImportPlan::toStore() const {
    QList<Subject> subjects;
    for (const SubjectImportLine& l : lines)
        if (l.change == SubjectChange::Add || l.change == SubjectChange::Revise)
            subjects << l.subject;
    return subjects;
}

QStringList SubjectImportPlan::summary() const {
    QStringList lines{
        QStringLiteral("工作表“%1”第 %2 行为表头：新增 %3 个科目，修改 %4 个，不变 %5 个，拒收 %6 行")
            .arg(sheet)
            .arg(headerRow)
            .arg(count(SubjectChange::Add))
            .arg(count(SubjectChange::Revise))
            .arg(count(SubjectChange::Same))
            .arg(count(SubjectChange::Refused))};
    if (leavesDerived)
        lines << QStringLiteral("文件没有“末级”一列：没有下级科目的科目算作末级。");
    for (const SubjectImportLine& l : this->lines)
        if (l.change == SubjectChange::Refused)
            lines << QStringLiteral("第 %1 行：%2").arg(l.fileRow).arg(l.reason);
    return lines;
}

SubjectImportPlan SubjectImport::plan(Database& db, const QString& path) {
    QList<Sheet> sheets;
    try {
        sheets = SheetFile::read(path, QStringLiteral("科目表文件"));
    } catch (const SheetError& e) {
        // A failed sheet read is passed on as SubjectFileError with the same message.
        throw SubjectFileError(e.message());
    }
    return plan(db, sheets);
}

SubjectImportPlan SubjectImport::plan(Database& db, const QList<Sheet>& sheets) {
    const SubjectSheetRead read = SubjectSheet::read(sheets);
    const QHash<QString, Subject> chart = Subjects::chart(db);
    SubjectImportPlan plan{read.sheet, read.headerRow, read.leavesDerived, {}};
    for (const SubjectRow& row : read.rows) {
        // Each line starts as refused, carrying the row's refusal; only a row without a refusal is
        // weighed against the chart.
        SubjectImportLine line{row.fileRow, row.subject, SubjectChange::Refused, row.refusal};
        if (row.refusal.isEmpty()) {
            const auto kept = chart.constFind(row.subject.code);
            // No stored subject with that code: Add; equal to the stored one: Same; otherwise
            // Revise.
            line.change = kept == chart.cend()   ? SubjectChange::Add
                          : *kept == row.subject ? SubjectChange::Same
                                                 : SubjectChange::Revise;
        }
        plan.lines << line;
    }
    return plan;
}

int SubjectImport::apply(Database& db, const SubjectImportPlan& plan) {
    // Same and Refused lines are left out, so the count returned covers only the subjects written.
    const QList<Subject> subjects = plan.toStore();
    Subjects::store(db, subjects);
    return int(subjects.size());
}

QString SubjectImport::changeText(SubjectChange change) {
    switch (change) {
    case SubjectChange::Add:
        return QStringLiteral("新增");
    case SubjectChange::Revise:
        return QStringLiteral("修改");
    case SubjectChange::Same:
        return QStringLiteral("不变");
    case SubjectChange::Refused:
        // Refused breaks out to the return after the switch, which also answers any value outside
        // the enum.
        break;
    }
    return QStringLiteral("拒收");
}
