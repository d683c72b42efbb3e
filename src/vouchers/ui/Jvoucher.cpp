/*
 * The hand-over window. Its band chooses the month, grouping and words, which request() packs into
 * a VoucherRequest; makeDraft asks VoucherHandOver for the draft of that request and fills the
 * voucher table and problem list from it. handOver rebuilds the draft and refuses while problems
 * remain or no bill is pending. It then asks for a file, takes a backup, and lets VoucherHandOver
 * call back to write the file. withdraw and markTaken act on the batch current in the grid, and
 * preview and print register the selected draft voucher with the shared report component. m_draft
 * is shared by the table, the checks and the form; handOver and withdraw end by rebuilding it.
 */
#include "vouchers/ui/Jvoucher.h"

#include "data/Dataset.h"
#include "data/Jdm.h"
#include "export/ExportError.h"
#include "io/TesvorError.h"
#include "report/ReportComponent.h"
#include "vouchers/VoucherFiles.h"
#include "vouchers/VoucherSheet.h"
#include "widgets/AppContext.h"
#include "widgets/BackupMoments.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {
// The grid lists the Tvoucherbatch dataset, and withdraw and markTaken read its Fid as the batch
// number.
RecordList handOvers() {
    RecordList l;
    l.dataset = QStringLiteral("Tvoucherbatch");
    l.title = QStringLiteral("凭证生成");
    l.grid = QStringLiteral("batchgrid");
    l.columns = {
        ListColumn::fixed(QStringLiteral("Fid"), 60),    ListColumn::fixed(QStringLiteral("Fyea"), 50),
        ListColumn::fixed(QStringLiteral("Fmon"), 50),   ListColumn::fixed(QStringLiteral("Fgrouping"), 60),
        ListColumn::fixed(QStringLiteral("Fwords"), 60), ListColumn::fixed(QStringLiteral("Fcount"), 60),
        ListColumn::fixed(QStringLiteral("Fuser"), 80),  ListColumn::fixed(QStringLiteral("Ftime"), 150),
        ListColumn::fixed(QStringLiteral("Ftaken"), 60)};
    // The own buttons are wired and given icons by these names in the constructor, so a renamed
    // button must be renamed there too.
    l.toolbar = {{ListButton::own(QStringLiteral("makebtn"), QStringLiteral("生成凭证")),
                  ListButton::own(QStringLiteral("handbtn"), QStringLiteral("交接"))},
                 {ListButton::own(QStringLiteral("withdrawbtn"), QStringLiteral("撤回")),
                  ListButton::own(QStringLiteral("takenbtn"), QStringLiteral("会计已接收"))},
                 {ListButton::own(QStringLiteral("prebtn"), QStringLiteral("预览")),
                  ListButton::own(QStringLiteral("pribtn"), QStringLiteral("打印"))},
                 {ListAction::Exit}};
    return l;
}

// The flags leave out Qt::ItemIsEditable, so cells can be selected but not edited.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
} // namespace

TJvoucher_frm::TJvoucher_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(handOvers(), context, parent) {
    setObjectName(QStringLiteral("Jvoucher_frm"));

    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 4);
    auto* monthLabel = new QLabel(QStringLiteral("月份"), band);
    m_month = new QDateEdit(band);
    m_month->setObjectName(QStringLiteral("monthedit"));
    m_month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    // The month starts at the platform's today; only its year and month are read by request().
    m_month->setDate(context.platform.today());
    monthLabel->setBuddy(m_month);
    auto* groupingLabel = new QLabel(QStringLiteral("方式"), band);
    m_grouping = new QComboBox(band);
    m_grouping->setObjectName(QStringLiteral("groupingbox"));
    // Each item carries its enum value as int data, and request() casts that data back rather than
    // using the index, so the order of items can change freely.
    m_grouping->addItem(QStringLiteral("每张单据一张凭证"), int(VoucherGrouping::PerBill));
    m_grouping->addItem(QStringLiteral("每个账户每天一张凭证"), int(VoucherGrouping::PerAccountDay));
    groupingLabel->setBuddy(m_grouping);
    auto* wordsLabel = new QLabel(QStringLiteral("凭证字"), band);
    m_words = new QComboBox(band);
    m_words->setObjectName(QStringLiteral("wordsbox"));
    m_words->addItem(QStringLiteral("收、付"), int(VoucherWords::ByKind));
    m_words->addItem(QStringLiteral("记"), int(VoucherWords::Single));
    wordsLabel->setBuddy(m_words);
    for (QWidget* w :
         std::initializer_list<QWidget*>{monthLabel, m_month, groupingLabel, m_grouping, wordsLabel, m_words})
        row->addWidget(w);
    row->addStretch(1);

    auto* draftBand = new QWidget(this);
    auto* draftRow = new QHBoxLayout(draftBand);
    draftRow->setContentsMargins(8, 0, 8, 4);
    // The columns are date, reference, summary (stretched), debit total and attachments. Row r
    // shows m_draft.vouchers[r], which prepareVoucher relies on when it maps the current row to a
    // voucher.
    m_vouchers = new QTableWidget(0, 5, draftBand);
    m_vouchers->setObjectName(QStringLiteral("voucherlist"));
    m_vouchers->setAccessibleName(QStringLiteral("本月凭证"));
    m_vouchers->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("凭证字号"),
                                           QStringLiteral("摘要"), QStringLiteral("金额"),
                                           QStringLiteral("附单据数")});
    m_vouchers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vouchers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vouchers->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_vouchers->verticalHeader()->hide();
    m_problems = new QListWidget(draftBand);
    m_problems->setObjectName(QStringLiteral("problemlist"));
    m_problems->setAccessibleName(QStringLiteral("需先处理的问题"));
    draftRow->addWidget(m_vouchers, 3);
    draftRow->addWidget(m_problems, 2);
    draftBand->setFixedHeight(220);
    // Each band goes right under the tool bar: the draft first, so that the choices stand above it.
    addBand(draftBand);
    addBand(band);

    connect(ownButton(QStringLiteral("makebtn")), &QToolButton::clicked, this, [this] { makeDraft(); });
    connect(ownButton(QStringLiteral("handbtn")), &QToolButton::clicked, this, [this] { handOver(); });
    // These two act on the current grid row, so they go through onClickWithRows with the records;
    // make and hand over work from the band and are connected plainly.
    onClickWithRows(ownButton(QStringLiteral("withdrawbtn")), records(), [this] { withdraw(); });
    onClickWithRows(ownButton(QStringLiteral("takenbtn")), records(), [this] { markTaken(); });
    connect(ownButton(QStringLiteral("prebtn")), &QToolButton::clicked, this, [this] {
        // Preview and print run only when prepareVoucher succeeds; on failure it has already said
        // why.
        if (prepareVoucher())
            this->context().rep.preview();
    });
    connect(ownButton(QStringLiteral("pribtn")), &QToolButton::clicked, this, [this] {
        if (prepareVoucher())
            this->context().rep.print();
    });
    // The names are plain ASCII and are turned into QString with fromLatin1 in the loop below.
    const std::pair<const char*, IconKind> icons[] = {
        {"makebtn", IconKind::Voucher}, {"handbtn", IconKind::Export}, {"withdrawbtn", IconKind::Undo},
        {"takenbtn", IconKind::Start},  {"prebtn", IconKind::Preview}, {"pribtn", IconKind::Print}};
    for (const auto& [name, icon] : icons)
        ownButton(QString::fromLatin1(name))->setIcon(makeIcon(icon));
}

// The widgets are read afresh on each call, and the time is stamped from the platform's date with
// the clock's current time.
VoucherRequest TJvoucher_frm::request() const {
    VoucherRequest r;
    r.year = m_month->date().year();
    r.month = m_month->date().month();
    r.grouping = VoucherGrouping(m_grouping->currentData().toInt());
    r.words = VoucherWords(m_words->currentData().toInt());
    r.user = context().jdm.context().loginUser;
    r.time = QDateTime(context().platform.today(), QTime::currentTime());
    return r;
}

void TJvoucher_frm::makeDraft() {
    // The new draft replaces m_draft whole. The row count is set first so that setItem fills every
    // row, and rows left over from a longer draft are dropped.
    m_draft = VoucherHandOver::draft(context().jdm.db(), request());
    m_vouchers->setRowCount(int(m_draft.vouchers.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < m_draft.vouchers.size(); ++r) {
        const Voucher& v = m_draft.vouchers[r];
        m_vouchers->setItem(r, 0, cell(v.date.toString(Qt::ISODate)));
        m_vouchers->setItem(r, 1, cell(v.reference()));
        m_vouchers->setItem(r, 2, cell(v.summary()));
        m_vouchers->setItem(r, 3, cell(v.debitTotal().toDisplayString(), right));
        m_vouchers->setItem(r, 4, cell(QString::number(v.attachments), right));
    }
    // Selecting row 0 gives preview and print a current voucher; an empty draft leaves no row, so
    // both refuse.
    if (!m_draft.vouchers.isEmpty())
        m_vouchers->selectRow(0);
    m_problems->clear();
    // Each problem shows as its bill (number and ISO date), a full-width colon, then the message.
    for (const VoucherProblem& p : m_draft.problems)
        m_problems->addItem(p.bill + QStringLiteral("：") + p.message);
}

void TJvoucher_frm::handOver() {
    // The draft is rebuilt first, so the checks below see the book as it is now, not as it was
    // when last shown.
    makeDraft();
    if (!m_draft.problems.isEmpty()) {
        context().prompt.message(QStringLiteral("系统提示：有 %1 处问题需先处理（见右侧列表），凭证未生成！")
                                     .arg(m_draft.problems.size()));
        return;
    }
    const VoucherRequest r = request();
    // billKeys counts the bills on vouchers and those joined to an earlier voucher, so a month
    // whose only pending bills are joined transfer receipts still has something to hand over.
    if (m_draft.billKeys().isEmpty()) {
        context().prompt.message(
            QStringLiteral("系统提示：%1年%2月没有待交接的单据！").arg(r.year).arg(r.month));
        return;
    }
    // The suggested name pads the month to two digits, so month 3 gives "-03".
    const QString path = context().prompt.saveFileName(
        QStringLiteral("凭证文件 (*.xlsx *.xls *.csv *.txt)"),
        QStringLiteral("记账凭证_%1-%2.xlsx").arg(r.year).arg(r.month, 2, 10, QChar(u'0')));
    if (path.isEmpty())
        return;
    const std::optional<VoucherFileFormat> format = VoucherFiles::formatOf(path);
    // An unknown extension is refused here, before the backup and before any change to the book.
    if (!format) {
        context().prompt.message(
            QStringLiteral("系统提示：凭证文件的扩展名应为 .xlsx、.xls、.csv 或 .txt！"));
        return;
    }
    // The backup is taken before VoucherHandOver runs, so it stays even when the hand-over is
    // refused or fails.
    context().backups.before(BackupReason::BeforeVouchers);
    try {
        // The file is written from the draft that VoucherHandOver passes to the callback, not from
        // m_draft, and with the request's user as maker.
        const HandOverResult done =
            VoucherHandOver::handOver(context().jdm.db(), r, [&](const VoucherDraft& d) {
                VoucherFiles::write(d.vouchers, r.user, path, *format);
            });
        // A refusal comes back in the result, not as an exception, and is shown with a full-width
        // exclamation mark.
        if (done.refusal) {
            context().prompt.message(QStringLiteral("系统提示：") + done.refusal->message + u'！');
        } else {
            context().prompt.message(QStringLiteral("系统提示：第 %1 次交接已生成 %2 张凭证，写入 %3")
                                         .arg(done.batch)
                                         .arg(done.draft.vouchers.size())
                                         .arg(QDir::toNativeSeparators(path)));
        }
    } catch (const ExportError& e) {
        // Only ExportError and TesvorError are caught here; any other exception passes on and
        // skips the makeDraft below.
        context().prompt.message(e.message());
    } catch (const TesvorError& e) {
        context().prompt.message(QString::fromUtf8(e.what()));
    }
    // The draft is rebuilt after success, refusal or a caught error alike, so the table shows what
    // is still pending.
    makeDraft();
}

void TJvoucher_frm::withdraw() {
    // The batch is the Fid of the current grid row; a null value reads as 0.
    const qint64 batch = records().currentValue(QStringLiteral("Fid")).toLongLong();
    if (!context().prompt.confirm(
            QStringLiteral("撤回第 %1 次交接的全部凭证吗？各单据恢复交接前的凭证号。").arg(batch)))
        return;
    // A Verdict that tests true holds the refusal; an empty one means the withdrawal was done.
    if (const Verdict refused = VoucherHandOver::withdraw(context().jdm.db(), batch))
        context().prompt.message(QStringLiteral("系统提示：") + refused->message + u'！');
    makeDraft();
}

void TJvoucher_frm::markTaken() {
    const qint64 batch = records().currentValue(QStringLiteral("Fid")).toLongLong();
    if (!context().prompt.confirm(
            QStringLiteral("会计已接收第 %1 次交接的凭证吗？接收后不能再撤回。").arg(batch)))
        return;
    // Unlike withdraw, no makeDraft follows here.
    if (const Verdict refused = VoucherHandOver::markTaken(context().jdm.db(), batch))
        context().prompt.message(QStringLiteral("系统提示：") + refused->message + u'！');
}

void TJvoucher_frm::activated() {
    // `rep` is shared: the window puts its template back whenever it becomes active.
    const QString path = QDir(context().platform.programFolder())
                             .filePath(QStringLiteral("report/") + VoucherSheet::TemplateFile);
    // When the template file is missing, the component stays cleared; prepareVoucher calls this
    // again and then treats an empty fileName as the template not found.
    context().rep.clear();
    if (QFileInfo::exists(path))
        context().rep.loadTemplate(path);
}

bool TJvoucher_frm::prepareVoucher() {
    const int current = m_vouchers->currentRow();
    // currentRow is -1 with no selection, and the upper bound keeps the index inside
    // m_draft.vouchers.
    if (current < 0 || current >= m_draft.vouchers.size()) {
        context().prompt.message(QStringLiteral("系统提示：请先生成凭证并选中一张！"));
        return false;
    }
    // When the shared component has no template, for example after another window used it, this
    // loads ours once before giving up.
    if (context().rep.fileName().isEmpty())
        activated();
    if (context().rep.fileName().isEmpty()) {
        context().prompt.message(
            QStringLiteral("系统提示：找不到报表模板 report/%1！").arg(VoucherSheet::TemplateFile));
        return false;
    }
    // The old registration is released before m_form is overwritten, and the new one is made on
    // m_form's address, which stays fixed as a member.
    m_formRegistration = {};
    // Only the selected voucher goes to the form, with the login user as maker.
    m_form = VoucherSheet::rows({m_draft.vouchers[current]}, context().jdm.context().loginUser);
    m_formRegistration = context().rep.registerDataset(VoucherSheet::ReportName, &m_form);
    return context().rep.prepare();
}
