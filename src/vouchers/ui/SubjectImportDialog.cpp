/*
 * A read-only preview of a SubjectImportPlan. It shows the plan's summary text on top, then one
 * table row per plan line with the file row, code, name, direction, leaf flag and what will become
 * of the line. Below sit the import and cancel buttons. The caller stores the plan only when exec
 * returns Accepted.
 */
#include "vouchers/ui/SubjectImportDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

SubjectImportDialog::SubjectImportDialog(const SubjectImportPlan& plan, const QString& fileName,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Jsubjectimport_frm"));
    setWindowTitle(QStringLiteral("导入会计科目 - %1").arg(fileName));
    auto* layout = new QVBoxLayout(this);
    // constFirst needs summary() to hold at least one line; that first line is always shown.
    auto* summary = new QLabel(plan.summary().constFirst(), this);
    summary->setObjectName(QStringLiteral("importsummary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);
    if (plan.leavesDerived) {
        // This reads a second summary line, so it relies on summary() holding at least two lines
        // whenever leavesDerived is set.
        auto* derived = new QLabel(plan.summary().at(1), this);
        derived->setObjectName(QStringLiteral("leavesderived"));
        layout->addWidget(derived);
    }

    auto* table = new QTableWidget(int(plan.lines.size()), 6, this);
    table->setObjectName(QStringLiteral("importlist"));
    table->setAccessibleName(QStringLiteral("导入预览"));
    table->setHorizontalHeaderLabels({QStringLiteral("行号"), QStringLiteral("科目代码"),
                                      QStringLiteral("科目名称"), QStringLiteral("方向"),
                                      QStringLiteral("末级"), QStringLiteral("处理")});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < plan.lines.size(); ++r) {
        const SubjectImportLine& l = plan.lines[r];
        // A refused line shows no direction or leaf flag, and its last column gives 拒收 with the
        // reason in place of the change text.
        const bool refused = l.change == SubjectChange::Refused;
        table->setItem(r, 0, cell(QString::number(l.fileRow)));
        table->setItem(r, 1, cell(l.subject.code));
        table->setItem(r, 2, cell(l.subject.name));
        table->setItem(r, 3, cell(refused ? QString() : l.subject.direction));
        table->setItem(r, 4,
                       cell(refused          ? QString()
                            : l.subject.leaf ? QStringLiteral("是")
                                             : QStringLiteral("否")));
        table->setItem(
            r, 5,
            cell(refused ? QStringLiteral("拒收：%1").arg(l.reason) : SubjectImport::changeText(l.change)));
    }
    // Columns are sized to their content after the table is filled, then the last column, holding
    // the change or reason, stretches.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumSize(720, 360);
    layout->addWidget(table, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* store = buttons->addButton(QStringLiteral("导入"), QDialogButtonBox::AcceptRole);
    store->setObjectName(QStringLiteral("importok"));
    // Import is disabled when the plan has nothing to store, for example when every line is
    // refused. The default button then falls to cancel, so Enter closes the dialog without
    // accepting.
    store->setEnabled(!plan.toStore().isEmpty());
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("importcancel"));
    // The button box's accepted and rejected signals end the dialog, so exec returns Accepted only
    // through 导入.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    (plan.toStore().isEmpty() ? cancel : store)->setDefault(true);
}
