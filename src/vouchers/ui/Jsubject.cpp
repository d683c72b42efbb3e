/*
 * A list window over the subjects, built from SubjectRules' list and form, with an import path.
 * The import button asks for a spreadsheet or CSV file, SubjectImport plans the changes, and
 * SubjectImportDialog previews them. SubjectImport::apply writes them only when the preview is
 * accepted, and the counts are then reported.
 */
#include "vouchers/ui/Jsubject.h"

#include "data/Dataset.h"
#include "records/ui/RecordEntryDialog.h"
#include "vouchers/SubjectImport.h"
#include "vouchers/SubjectRules.h"
#include "vouchers/ui/SubjectImportDialog.h"
#include "widgets/AppContext.h"
#include "widgets/Prompt.h"

#include <QFileInfo>
#include <QToolButton>

namespace {
const QString ChartFilter = QStringLiteral("会计科目表 (*.xls *.xlsx *.csv);;所有文件 (*)");
} // namespace

TJsubject_frm::TJsubject_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(SubjectRules::list(), context, parent) {
    setObjectName(QStringLiteral("Jsubject_frm"));
    // The import button is found by SubjectRules::ImportButton, so the list that SubjectRules
    // describes must own a button of that name.
    connect(ownButton(SubjectRules::ImportButton), &QToolButton::clicked, this, &TJsubject_frm::importChart);
}

std::unique_ptr<QDialog> TJsubject_frm::createEntry(EntryMode mode) {
    auto dialog =
        std::make_unique<RecordEntryDialog>(SubjectRules::form(), records(), mode, context().prompt, this);
    dialog->setObjectName(QStringLiteral("Jsubjectar_frm"));
    return dialog;
}

void TJsubject_frm::importChart() {
    // An empty path means the file dialog was cancelled, and nothing further happens.
    const QString path = context().prompt.openFileName(ChartFilter, QString());
    if (path.isEmpty())
        return;
    Database& db = records().database();
    try {
        const SubjectImportPlan plan = SubjectImport::plan(db, path);
        SubjectImportDialog preview(plan, QFileInfo(path).fileName(), this);
        // Rejecting the preview returns before apply, so the plan is dropped unstored.
        if (preview.exec() != QDialog::Accepted)
            return;
        const int stored = SubjectImport::apply(db, plan);
        // The stored count comes from apply, while the added and revised counts come from the
        // plan.
        context().prompt.message(QStringLiteral("系统提示：已导入会计科目 %1 个（新增 %2 个，修改 %3 个）。")
                                     .arg(stored)
                                     .arg(plan.count(SubjectChange::Add))
                                     .arg(plan.count(SubjectChange::Revise)));
    } catch (const SubjectFileError& e) {
        // Only SubjectFileError is caught and shown here; any other exception from plan or apply
        // passes on to the caller.
        context().prompt.message(e.message());
    }
}
