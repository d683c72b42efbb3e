#include "ledgers/ui/Jdaybal.h"

#include "books/AccountType.h"
#include "books/AccountingPeriod.h"
#include "data/Dataset.h"
#include "data/FieldDef.h"
#include "data/Jdm.h"
#include "ledgers/CashCount.h"
#include "ledgers/DailyReport.h"
#include "ledgers/ui/Jcashcount.h"
#include "ledgers/ui/Jcashcountlist.h"
#include "widgets/AppContext.h"
#include "widgets/DataGrid.h"
#include "widgets/DateBox.h"
#include "widgets/MdiChildren.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"
#include "widgets/grid/GridCellDelegate.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QToolButton>
#include <QToolTip>

namespace {
RecordList dailyReport() {
    RecordList l;
    l.dataset = DailyReport::DatasetName;
    l.title = DailyReport::ReportName;
    l.grid = QStringLiteral("daybalgrid");
    // The rows carry their own subtotals, so the grid neither sorts nor adds them up again.
    l.columns = {ListColumn::fixed(QStringLiteral("Faccnumb"), 80),
                 ListColumn::fixed(QStringLiteral("Faccname"), 140),
                 ListColumn::fixed(QStringLiteral("Fbegamou"), 100),
                 ListColumn::fixed(QStringLiteral("Frecamou"), 100),
                 ListColumn::fixed(QStringLiteral("Freccount"), 60),
                 ListColumn::fixed(QStringLiteral("Fpayamou"), 100),
                 ListColumn::fixed(QStringLiteral("Fpaycount"), 60),
                 ListColumn::fixed(QStringLiteral("Fteramou"), 100),
                 ListColumn::fixed(QStringLiteral("Fwarn"), 200)};
    l.toolbar = {{ListAction::Query},
                 {ListButton::own(QStringLiteral("countbtn"), QStringLiteral("现金盘点")),
                  ListButton::own(QStringLiteral("countsbtn"), QStringLiteral("盘点记录"))},
                 {ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = DailyReport::TemplateFile;
    l.reportName = DailyReport::ReportName;
    return l;
}

// The report's cells: the subtotal and total rows (those without an account number) in bold, and
// the closing balance of a cash account that needs a look in the warning colour with the reason
// (the row's "提示") as its tooltip.
class DailyReportCellDelegate : public GridCellDelegate {
public:
    DailyReportCellDelegate(int numberColumn, int balanceColumn, int warningColumn, QObject* parent)
        : GridCellDelegate(parent)
        , m_numberColumn(numberColumn)
        , m_balanceColumn(balanceColumn)
        , m_warningColumn(warningColumn) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem marked = option;
        if (isSumRow(index))
            marked.font.setBold(true);
        if (!warningOf(index).isEmpty()) {
            marked.palette.setColor(QPalette::Text, WarningColour);
            marked.palette.setColor(QPalette::HighlightedText, WarningColour);
        }
        GridCellDelegate::paint(painter, marked, index);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const QString warning = warningOf(index);
        if (event->type() != QEvent::ToolTip || warning.isEmpty())
            return GridCellDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), warning, view, option.rect);
        return true;
    }

private:
    bool isSumRow(const QModelIndex& index) const {
        return !index.siblingAtColumn(m_numberColumn).data(DataRole::Value).isValid();
    }
    // Only the balance cell carries the warning.
    QString warningOf(const QModelIndex& index) const {
        if (index.column() != m_balanceColumn)
            return {};
        return index.siblingAtColumn(m_warningColumn).data(Qt::DisplayRole).toString();
    }

    static inline const QColor WarningColour{0xff, 0x6b, 0x5b};
    int m_numberColumn;
    int m_balanceColumn;
    int m_warningColumn;
};
} // namespace

TJdaybal_frm::TJdaybal_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(dailyReport(), context, parent) {
    setObjectName(QStringLiteral("Jdaybal_frm"));

    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 4);
    auto* dayLabel = new QLabel(QStringLiteral("日期"), band);
    m_day = new DateBox(band);
    m_day->setObjectName(QStringLiteral("dayedit"));
    dayLabel->setBuddy(m_day);
    m_hideIdle = new QCheckBox(QStringLiteral("隐藏当日无收支的账户"), band);
    m_hideIdle->setObjectName(QStringLiteral("hideidle"));
    row->addWidget(dayLabel);
    row->addWidget(m_day);
    row->addSpacing(16);
    row->addWidget(m_hideIdle);
    row->addStretch(1);
    addBand(band);

    m_day->setValue(context.platform.today());
    markRows();
    query();
    QToolButton* count = ownButton(QStringLiteral("countbtn"));
    count->setIcon(makeIcon(IconKind::Opening));
    onClickWithRows(count, records(), [this] { countCash(); });
    QToolButton* counts = ownButton(QStringLiteral("countsbtn"));
    counts->setIcon(makeIcon(IconKind::Detail));
    connect(counts, &QToolButton::clicked, this, [this] { openCounts(); });
    connect(m_day, &QDateEdit::dateChanged, this, [this] { query(); });
    connect(m_hideIdle, &QCheckBox::toggled, this, [this] { query(); });
}

QDate TJdaybal_frm::day() const {
    return m_day->value();
}

void TJdaybal_frm::query() {
    // An emptied date box keeps the last report until a day is typed.
    if (day().isNull())
        return;
    DailyReport::build(context().jdm.db(), day(), AccountingPeriod::current(context().jdm.context()),
                       m_hideIdle->isChecked());
    records().close();
    records().open();
}

void TJdaybal_frm::markRows() {
    DataGrid* g = grid();
    g->view()->setItemDelegate(new DailyReportCellDelegate(
        g->columnOfField(QStringLiteral("Faccnumb")), g->columnOfField(QStringLiteral("Fteramou")),
        g->columnOfField(QStringLiteral("Fwarn")), g->view()));
}

void TJdaybal_frm::countCash() {
    if (records().currentValue(QStringLiteral("Fkind")).toLongLong() != int(DailyReportRow::Kind::Account) ||
        records().currentValue(QStringLiteral("Facctype")).toString() != AccountType::Cash) {
        context().prompt.message(QStringLiteral("系统提示：请先选中一个现金账户！"));
        return;
    }
    const CashCount count =
        CashCounts::start(context().jdm.db(), records().currentValue(QStringLiteral("Faccnumb")).toString(),
                          records().currentValue(QStringLiteral("Fdate")).toDate(),
                          AccountingPeriod::current(context().jdm.context()));
    TJcashcount_frm dialog(context().jdm.db(), count, context().prompt, this);
    dialog.exec();
}

void TJdaybal_frm::openCounts() {
    MdiChildren::openFrom(*this, TJcashcountlist_frm::staticMetaObject,
                          [this] { return new TJcashcountlist_frm(context()); });
}
