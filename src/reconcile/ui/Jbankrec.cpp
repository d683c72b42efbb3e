/*
 * Holds the bank reconciliation window. A band picks the account, the cut-off day and whether
 * matched items show. A 勾对 page shows bills against statement lines, with suggested pairs, and a
 * 余额调节表 page shows the reconciliation sheet. Every change goes through m_desk and is followed by
 * refresh(). refresh() re-chooses the account and day on the desk, then redraws the lists, the
 * selection sums, the suggestions and the sheet, in that order. m_sheet is registered with the
 * shared report engine `rep`, and showReconciliation() leaves m_sheetProblem set whenever the
 * sheet cannot be built. Preview, print, PDF and export all refuse on that problem.
 */
#include "reconcile/ui/Jbankrec.h"

#include "data/Jdm.h"
#include "export/DatasetSheetSource.h"
#include "export/ui/GridExport.h"
#include "reconcile/ReconciliationSheet.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementFile.h"
#include "reconcile/ui/ReconcileItemTable.h"
#include "reconcile/ui/StatementMappingDialog.h"
#include "report/PaperOutput.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "widgets/AppContext.h"
#include "widgets/BackupMoments.h"
#include "widgets/DateBox.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The same text serves as a prompt in accountChosen() and as the sheet's problem in
// showReconciliation().
const QString NoAccount = QStringLiteral("系统提示：请先选择一个银行存款账户（在“账户设置”中增加）！");
const QString StatementFilter = QStringLiteral("银行对账单 (*.csv *.xls *.xlsx);;所有文件 (*)");
// The sums of a selection in the colour of a match that cannot be made.
const QString Unequal = QStringLiteral("color: #ff6b5b;");

// The flags leave out ItemIsEditable, so cells can be selected but never edited in place.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// A read-only table of whole rows; the columns in `stretched` share what the others leave.
QTableWidget* makeTable(const QString& name, const QStringList& headers, const QList<int>& widths,
                        const QList<int>& stretched, QWidget* parent) {
    // Widths are applied by column index. The stretched columns then override their widths and
    // share the remaining space.
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(24);
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths[c]);
    for (int c : stretched)
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    return table;
}

// "日期 号码 对方单位" of an item, for a suggestion's cells.
QString described(const ReconcileItem& item) {
    // Gives the date in ISO form followed by the number, summary and name that are not empty; for
    // example "2024-05-03 0012 货款" when the name is empty.
    QStringList parts{item.date.toString(Qt::ISODate)};
    for (const QString& p : {item.number, item.summary, item.name})
        if (!p.isEmpty())
            parts << p;
    return parts.join(u' ');
}

QList<qint64> idsOf(const QList<ReconcileItem>& items) {
    QList<qint64> ids;
    for (const ReconcileItem& i : items)
        ids << i.id;
    return ids;
}
} // namespace

// The author lambda captures context by reference, so it reads the login user and the clock each
// time the desk calls it, not once at construction.
TJbankrec_frm::TJbankrec_frm(AppContext& context, QWidget* parent)
    : ListWindow(QStringLiteral("银行对账"), parent)
    , m_context(context)
    , m_desk(context.jdm.db(), [&context] {
        return MatchAuthor{context.jdm.context().loginUser, QDateTime::currentDateTime()};
    }) {
    setObjectName(QStringLiteral("Jbankrec_frm"));
    // The dataset is registered by address. showReconciliation() therefore assigns a new value
    // into m_sheet, and the registration keeps pointing at the current sheet.
    m_registration = m_context.rep.registerDataset(ReconciliationSheet::ReportName, &m_sheet);

    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 4);
    auto* accountLabel = new QLabel(QStringLiteral("银行账户"), band);
    m_account = new QComboBox(band);
    m_account->setObjectName(QStringLiteral("accountbox"));
    m_account->setMinimumWidth(320);
    // Each entry shows the number, name, bank and bank account, and carries the account number as
    // its data; refresh() passes that number to the desk.
    for (const BankAccount& a : BankAccount::all(context.jdm.db()))
        m_account->addItem(QStringLiteral("%1 %2（%3 %4）").arg(a.number, a.name, a.bank, a.bankAccount),
                           a.number);
    accountLabel->setBuddy(m_account);
    auto* dayLabel = new QLabel(QStringLiteral("截止日期"), band);
    m_cutOff = new DateBox(band);
    m_cutOff->setObjectName(QStringLiteral("cutoffedit"));
    m_cutOff->setValue(context.platform.today());
    dayLabel->setBuddy(m_cutOff);
    m_showMatched = new QCheckBox(QStringLiteral("显示已勾对"), band);
    m_showMatched->setObjectName(QStringLiteral("showmatched"));
    row->addWidget(accountLabel);
    row->addWidget(m_account);
    row->addSpacing(16);
    row->addWidget(dayLabel);
    row->addWidget(m_cutOff);
    row->addSpacing(16);
    row->addWidget(m_showMatched);
    row->addStretch(1);
    addBand(band);

    // makeMatchingPage() must run before setFocusProxy(), because it creates m_bills.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addTab(makeMatchingPage(), QStringLiteral("勾对"));
    m_pages->addTab(makeReportPage(), QStringLiteral("余额调节表"));
    setView(m_pages);
    setFocusProxy(m_bills);

    // The buttons must exist before the first refresh(), because showSums() finds the match button
    // by its object name to enable it.
    connectButtons();
    // Changing the account, the cut-off day or the matched-items box rebuilds everything through
    // refresh().
    connect(m_account, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(m_cutOff, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(m_showMatched, &QCheckBox::toggled, this, [this] { refresh(); });
    refresh();
}

TJbankrec_frm::~TJbankrec_frm() = default;

QWidget* TJbankrec_frm::makeMatchingPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* lists = new QSplitter(Qt::Horizontal, page);
    const auto placed = [lists](const QString& caption, ReconcileItemTable* table) {
        auto* box = new QGroupBox(caption, lists);
        auto* inBox = new QVBoxLayout(box);
        inBox->addWidget(table);
        lists->addWidget(box);
    };
    m_bills = new ReconcileItemTable(QStringLiteral("单据号"), lists);
    m_bills->setObjectName(QStringLiteral("billtable"));
    m_lines = new ReconcileItemTable(QStringLiteral("流水号"), lists);
    m_lines->setObjectName(QStringLiteral("linetable"));
    placed(QStringLiteral("企业单据"), m_bills);
    placed(QStringLiteral("银行对账单"), m_lines);
    // Starting with the bills list means undoMatch() always has a list to read, even before the
    // cashier clicks either one.
    m_lastList = m_bills;
    for (ReconcileItemTable* list : {m_bills, m_lines}) {
        // "取消匹配" works on the list the cashier last chose a row in.
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] {
            m_lastList = list;
            showSums();
        });
        // The filter catches FocusIn, so focusing a list without changing its selection still
        // makes it the last list.
        list->installEventFilter(this);
    }

    m_sums = new QLabel(page);
    m_sums->setObjectName(QStringLiteral("sumlabel"));

    auto* suggestionBox = new QGroupBox(QStringLiteral("建议勾对（Enter 接受，Delete 拒绝）"), page);
    auto* suggestionRow = new QHBoxLayout(suggestionBox);
    m_suggestionTable =
        makeTable(QStringLiteral("suggesttable"),
                  {QStringLiteral("相似度"), QStringLiteral("银行对账单"), QStringLiteral("金额"),
                   QStringLiteral("企业单据"), QStringLiteral("金额")},
                  {60, 380, 110, 380, 110}, {1, 3}, suggestionBox);
    // The filter lets Enter and Delete accept and refuse suggestions; see eventFilter().
    m_suggestionTable->installEventFilter(this);
    auto* suggestionButtons = new QVBoxLayout;
    auto* accept = new QPushButton(QStringLiteral("接受"), suggestionBox);
    accept->setObjectName(QStringLiteral("acceptbtn"));
    auto* refuse = new QPushButton(QStringLiteral("拒绝"), suggestionBox);
    refuse->setObjectName(QStringLiteral("refusebtn"));
    connect(accept, &QPushButton::clicked, this, [this] { acceptSuggestion(); });
    connect(refuse, &QPushButton::clicked, this, [this] { refuseSuggestion(); });
    suggestionButtons->addWidget(accept);
    suggestionButtons->addWidget(refuse);
    suggestionButtons->addStretch(1);
    suggestionRow->addWidget(m_suggestionTable, 1);
    suggestionRow->addLayout(suggestionButtons);

    auto* vertical = new QSplitter(Qt::Vertical, page);
    vertical->addWidget(lists);
    vertical->addWidget(suggestionBox);
    // The two lists get three parts of the height for each part the suggestions get.
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 1);
    layout->addWidget(vertical, 1);
    layout->addWidget(m_sums);
    return page;
}

QWidget* TJbankrec_frm::makeReportPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    m_sheetTable = makeTable(QStringLiteral("rectable"),
                             {QStringLiteral("企业银行存款日记账"), QStringLiteral("金额"),
                              QStringLiteral("银行对账单"), QStringLiteral("金额")},
                             {380, 130, 380, 130}, {0, 2}, page);
    m_agreement = new QLabel(page);
    m_agreement->setObjectName(QStringLiteral("agreelabel"));
    QFont larger = m_agreement->font();
    larger.setBold(true);
    larger.setPointSizeF(larger.pointSizeF() * 1.2);
    m_agreement->setFont(larger);
    layout->addWidget(m_sheetTable, 1);
    layout->addWidget(m_agreement);
    return page;
}

void TJbankrec_frm::connectButtons() {
    // The object names given here are how showSums() finds the match button.
    connect(addButton(QStringLiteral("impbtn"), QStringLiteral("导入对账单"), IconKind::Add),
            &QToolButton::clicked, this, [this] { importStatement(); });
    connect(addButton(QStringLiteral("autobtn"), QStringLiteral("自动对账"), IconKind::BankReconcile),
            &QToolButton::clicked, this, [this] { matchAutomatically(); });
    addSeparator();
    connect(addButton(QStringLiteral("matchbtn"), QStringLiteral("匹配"), IconKind::Start),
            &QToolButton::clicked, this, [this] { matchSelected(); });
    connect(addButton(QStringLiteral("unmatchbtn"), QStringLiteral("取消匹配"), IconKind::Undo),
            &QToolButton::clicked, this, [this] { undoMatch(); });
    addSeparator();
    connect(addButton(QStringLiteral("expbtn"), QStringLiteral("导出"), IconKind::Export),
            &QToolButton::clicked, this, [this] { exportReconciliation(); });
    connect(addButton(QStringLiteral("prebtn"), QStringLiteral("预览"), IconKind::Preview),
            &QToolButton::clicked, this, [this] {
                // Preview and print run only when prepareReport() has a sheet and a loaded
                // template.
                if (prepareReport())
                    m_context.rep.preview();
            });
    connect(addButton(QStringLiteral("pribtn"), QStringLiteral("打印"), IconKind::Print),
            &QToolButton::clicked, this, [this] {
                if (prepareReport())
                    m_context.rep.print();
            });
    connect(addButton(QStringLiteral("pdfbtn"), QStringLiteral("PDF"), IconKind::Report),
            &QToolButton::clicked, this, [this] { writePdf(); });
    addSeparator();
    addExitButton();
}

// The desk's account is what refresh() last chose from the combo box. It is empty when the box has
// no accounts.
bool TJbankrec_frm::accountChosen() {
    if (!m_desk.account().isEmpty())
        return true;
    m_context.prompt.message(NoAccount);
    return false;
}

void TJbankrec_frm::refresh() {
    // choose() runs first so that lists, suggestions and the sheet all come from the new account
    // and day. With no account, both lists are emptied and the desk is not asked.
    m_desk.choose(m_account->currentData().toString(), m_cutOff->value());
    const bool withMatched = m_showMatched->isChecked();
    if (m_desk.account().isEmpty()) {
        m_bills->showItems({});
        m_lines->showItems({});
    } else {
        m_bills->showItems(m_desk.bills(withMatched));
        m_lines->showItems(m_desk.lines(withMatched));
    }
    // matchAutomatically() reads m_suggestions after refresh(), so showSuggestions() must run
    // here.
    showSums();
    showSuggestions();
    showReconciliation();
}

void TJbankrec_frm::showSums() {
    // 差额 is bills minus lines. Bills of 1000 against lines of 800 show 200, in red because the
    // sums differ.
    const SelectionSums s = ReconcileDesk::sums(m_lines->selectedItems(), m_bills->selectedItems());
    m_sums->setText(QStringLiteral("所选单据 %1 笔，合计 %2　　所选对账单 %3 笔，合计 %4　　差额 %5")
                        .arg(s.billCount)
                        .arg(s.bills.toDisplayString())
                        .arg(s.lineCount)
                        .arg(s.lines.toDisplayString(), (s.bills - s.lines).toDisplayString()));
    m_sums->setStyleSheet(s.lines == s.bills ? QString() : Unequal);
    if (QToolButton* match = findChild<QToolButton*>(QStringLiteral("matchbtn")))
        match->setEnabled(s.canMatch());
}

void TJbankrec_frm::showSuggestions() {
    // With no account the list is emptied, so stale suggestions from the previous account never
    // stay on screen.
    m_suggestions = m_desk.account().isEmpty() ? QList<Suggestion>() : m_desk.suggestions();
    // The row count follows m_suggestions, so a table row index is also an index into
    // m_suggestions.
    m_suggestionTable->clearContents();
    m_suggestionTable->setRowCount(int(m_suggestions.size()));
    for (int r = 0; r < m_suggestions.size(); ++r) {
        const Suggestion& s = m_suggestions[r];
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        m_suggestionTable->setItem(r, 0, cell(QString::number(s.score), right));
        m_suggestionTable->setItem(r, 1, cell(described(s.line)));
        m_suggestionTable->setItem(r, 2, cell(s.line.amount.toDisplayString(), right));
        m_suggestionTable->setItem(r, 3, cell(described(s.bill)));
        m_suggestionTable->setItem(r, 4, cell(s.bill.amount.toDisplayString(), right));
    }
    // The first suggestion is made current, so Enter acts on it at once.
    if (!m_suggestions.isEmpty())
        m_suggestionTable->setCurrentCell(0, 0);
}

void TJbankrec_frm::showReconciliation() {
    // The sheet and the problem are reset first, so a failure or missing input shows an empty
    // sheet instead of the last account's figures.
    m_sheet = MemoryDataSource();
    m_sheetProblem.clear();
    if (m_desk.account().isEmpty() || !m_desk.cutOff().isValid()) {
        m_sheetProblem =
            m_desk.account().isEmpty() ? NoAccount : QStringLiteral("系统提示：请输入截止日期！");
    } else {
        // A StatementError from building the table becomes the sheet's problem, shown below the
        // empty table.
        try {
            const BankReconciliation table = m_desk.reconciliation();
            m_sheet = ReconciliationSheet::rows(table);
            // m_balanced and m_agreementText change only on success. They are read only when
            // m_sheetProblem is empty.
            m_balanced = table.balanced();
            m_agreementText = table.agreement();
        } catch (const StatementError& e) {
            m_sheetProblem = e.message();
        }
    }
    m_sheetTable->clearContents();
    m_sheetTable->setRowCount(m_sheet.reportRowCount());
    const QStringList columns = ReconciliationSheet::columns();
    for (int r = 0; r < m_sheet.reportRowCount(); ++r) {
        // Rows whose kind in column 4 is anything but ReconciliationSheet::Item are drawn bold.
        const bool line = m_sheet.reportValue(r, 4).toInt() != ReconciliationSheet::Item;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = m_sheet.reportValue(r, c);
            // The odd columns, 1 and 3, hold amounts and are right-aligned.
            const bool amount = c % 2 == 1;
            auto* item = cell(formatFieldValue(value, m_sheet.field(c)),
                              amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            QFont font = item->font();
            font.setBold(line);
            item->setFont(font);
            m_sheetTable->setItem(r, c, item);
        }
    }
    // A problem takes the place of the agreement line, in red, and the tick or cross is not shown.
    if (!m_sheetProblem.isEmpty()) {
        m_agreement->setText(m_sheetProblem);
        m_agreement->setStyleSheet(Unequal);
        return;
    }
    m_agreement->setText((m_balanced ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) + m_agreementText);
    m_agreement->setStyleSheet(m_balanced ? QString() : Unequal);
}

void TJbankrec_frm::importStatement() {
    if (!accountChosen())
        return;
    const QString path = m_context.prompt.openFileName(StatementFilter, QString());
    if (path.isEmpty())
        return;
    try {
        // Reading the file happens before anything else, so a file that cannot be read leaves the
        // desk unchanged.
        const QList<QStringList> rows = StatementFile::cells(path);
        // A layout no bank's export and no saved mapping knows is mapped by hand first.
        QString layout;
        // The layout name stays empty when the desk recognises the rows. Otherwise it is the name
        // the mapping dialog returns, and cancelling that dialog ends the import.
        if (!m_desk.recognises(rows)) {
            const std::optional<QString> mapped = StatementMapping::mapByHand(m_context, rows, this);
            if (!mapped)
                return;
            layout = *mapped;
        }
        // The backup is taken only after the mapping is settled, so a cancelled mapping takes
        // none.
        m_context.backups.before(BackupReason::BeforeImport);
        const StatementImportResult result = m_desk.importRows(QFileInfo(path).fileName(), rows, layout);
        // refresh() runs before the message, so the new lines are listed behind the import
        // summary.
        refresh();
        m_context.prompt.message(result.summary().join(u'\n'));
    } catch (const StatementError& e) {
        m_context.prompt.message(e.message());
    }
}

void TJbankrec_frm::matchAutomatically() {
    if (!accountChosen())
        return;
    // refresh() must run before the message, because the pending count comes from the
    // m_suggestions that showSuggestions() rebuilds.
    const AutomaticMatches matched = m_desk.matchAutomatically();
    refresh();
    m_context.prompt.message(QStringLiteral("自动对账完成，共勾对 %1 笔：\n按结算号勾对 %2 笔；\n"
                                            "按金额和日期勾对 %3 笔。\n还有 %4 条建议待确认。")
                                 .arg(matched.total())
                                 .arg(matched.bySettleNo)
                                 .arg(matched.byAmountAndDate)
                                 .arg(m_suggestions.size()));
}

void TJbankrec_frm::matchSelected() {
    const QList<ReconcileItem> lines = m_lines->selectedItems();
    const QList<ReconcileItem> bills = m_bills->selectedItems();
    const SelectionSums sums = ReconcileDesk::sums(lines, bills);
    // The sums are checked again here to tell the cashier why nothing can be matched: either an
    // item is already matched, or the counts or totals do not fit.
    if (!sums.canMatch()) {
        m_context.prompt.message(
            sums.onMatched ? QStringLiteral("系统提示：所选的对账单行或单据已勾对，请先取消匹配！")
                           : QStringLiteral("系统提示：请选择一笔对账单对多张单据，或多笔对账单对一张单据，"
                                            "且两边合计金额相等！"));
        return;
    }
    // A Verdict that tests true carries the desk's refusal. In that case nothing is redrawn.
    if (const Verdict refusal = m_desk.match(idsOf(lines), idsOf(bills))) {
        m_context.prompt.message(refusal->message);
        return;
    }
    refresh();
}

void TJbankrec_frm::undoMatch() {
    // The current item of the last list chosen is used. A matched item is listed only while 显示已勾对
    // is ticked.
    const ReconcileItem* item = m_lastList->currentItem();
    if (!item || !item->matched()) {
        m_context.prompt.message(
            QStringLiteral("系统提示：请选中一笔已勾对的单据或对账单行（勾选“显示已勾对”）！"));
        return;
    }
    const qint64 id = item->id;
    if (m_lastList == m_lines)
        m_desk.undoLine(id);
    else
        m_desk.undoBill(id);
    // The list and the id are kept before refresh() rebuilds the tables, so the undone item can be
    // selected again afterwards.
    ReconcileItemTable* list = m_lastList;
    refresh();
    list->selectIds({id});
}

void TJbankrec_frm::acceptSuggestion() {
    const int row = m_suggestionTable->currentRow();
    // The row is -1 when no suggestion is current. The check also keeps the index inside
    // m_suggestions.
    if (row < 0 || row >= m_suggestions.size())
        return;
    if (const Verdict refusal = m_desk.accept(m_suggestions[row])) {
        m_context.prompt.message(refusal->message);
        return;
    }
    refresh();
    // The cursor stays at the same position, clamped to the new row count. Accepting row 4 of 5
    // leaves 4 rows, so row 3 becomes current.
    m_suggestionTable->setCurrentCell(qMin(row, m_suggestionTable->rowCount() - 1), 0);
    m_suggestionTable->setFocus();
}

void TJbankrec_frm::refuseSuggestion() {
    const int row = m_suggestionTable->currentRow();
    if (row < 0 || row >= m_suggestions.size())
        return;
    // Only the suggestions are redrawn, since the lists, sums and sheet are not refreshed here.
    m_desk.refuse(m_suggestions[row]);
    showSuggestions();
    m_suggestionTable->setCurrentCell(qMin(row, m_suggestionTable->rowCount() - 1), 0);
    m_suggestionTable->setFocus();
}

bool TJbankrec_frm::eventFilter(QObject* watched, QEvent* event) {
    // FocusIn is noted but not consumed, so the list still receives focus normally.
    if (event->type() == QEvent::FocusIn && (watched == m_bills || watched == m_lines))
        m_lastList = static_cast<ReconcileItemTable*>(watched);
    if (watched == m_suggestionTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Delete are consumed, so the table never handles them itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acceptSuggestion();
            return true;
        }
        if (key == Qt::Key_Delete) {
            refuseSuggestion();
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

// The shared engine is cleared every time. If the template file is missing, `rep` stays empty, and
// prepareReport() detects that through its file name.
void TJbankrec_frm::activated() {
    // `rep` is shared: the window puts its template back whenever it becomes active.
    const QString path = QDir(m_context.platform.programFolder())
                             .filePath(QStringLiteral("report/") + ReconciliationSheet::TemplateFile);
    m_context.rep.clear();
    if (QFileInfo::exists(path))
        m_context.rep.loadTemplate(path);
}

bool TJbankrec_frm::prepareReport() {
    if (!m_sheetProblem.isEmpty()) {
        m_context.prompt.message(m_sheetProblem);
        return false;
    }
    // When `rep` holds no template, the load is tried once more before the cashier is told it is
    // missing.
    if (m_context.rep.fileName().isEmpty())
        activated();
    if (m_context.rep.fileName().isEmpty()) {
        m_context.prompt.message(
            QStringLiteral("系统提示：找不到报表模板 report/%1！").arg(ReconciliationSheet::TemplateFile));
        return false;
    }
    return m_context.rep.prepare();
}

void TJbankrec_frm::exportReconciliation() {
    if (!m_sheetProblem.isEmpty()) {
        m_context.prompt.message(m_sheetProblem);
        return;
    }
    // The export reads the same m_sheet that the report page shows, with the sheet's columns.
    DatasetSheetSource sheet(m_sheet, ReconciliationSheet::columns());
    exportSheetWithPrompt(sheet, m_context.prompt, this);
}

void TJbankrec_frm::writePdf() {
    if (!prepareReport())
        return;
    // The file name it offers joins the account and the ISO cut-off day: account 1002 at
    // 2024-05-31 gives 余额调节表_1002_2024-05-31.pdf.
    const QString chosen = m_context.prompt.saveFileName(
        QStringLiteral("PDF 文件 (*.pdf)"),
        QStringLiteral("余额调节表_%1_%2.pdf").arg(m_desk.account(), m_desk.cutOff().toString(Qt::ISODate)));
    if (chosen.isEmpty())
        return;
    // The test ignores case, so "x.PDF" is kept as it is and "x" becomes "x.pdf".
    const QString path =
        chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? chosen : chosen + ".pdf";
    try {
        ::writePdf(m_context.rep.pages(), path);
        m_context.prompt.message(QStringLiteral("系统提示：余额调节表已写入 %1").arg(path));
    } catch (const ReportError& e) {
        m_context.prompt.message(e.message());
    }
}
