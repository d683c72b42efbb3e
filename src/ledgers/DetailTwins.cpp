#include "ledgers/DetailTwins.h"

namespace {
ListColumn column(const QString& field, int width = 0) {
    return ListColumn{.field = field, .width = width};
}

// The bill number tells bills apart; grouping by it would give every bill a group of its own.
ListColumn billNumber(int width = 0) {
    ListColumn c = column(QStringLiteral("Fnumb"), width);
    c.grouping = false;
    return c;
}

ListColumn amount(BillKind kind) {
    ListColumn c = column(Bills::amountField(kind), 80);
    c.sum = ColumnSum::AsCells;
    return c;
}
} // namespace

const DetailTwin& DetailTwins::of(BillKind kind) {
    static const DetailTwin receipts{
        .kind = BillKind::Receipt,
        .title = QStringLiteral("收款明细"),
        .grid = QStringLiteral("recdetgrid"),
        .reportTemplate = QStringLiteral("recdet.apt"),
        .counterpartBox = QStringLiteral("cliname"),
        .counterpartLabel = QStringLiteral("付款人"),
        .columns = {column(QStringLiteral("Faccnumb")), column(QStringLiteral("Faccname"), 120),
                    column(QStringLiteral("Fdate"), 70), billNumber(70), column(QStringLiteral("Fvouc")),
                    column(QStringLiteral("Fdesc"), 100), amount(BillKind::Receipt),
                    column(QStringLiteral("Fsettle"), 64), column(QStringLiteral("Fsettleno"), 90),
                    column(QStringLiteral("Fname"), 120)}};
    static const DetailTwin payments{
        .kind = BillKind::Payment,
        .title = QStringLiteral("付款明细"),
        .grid = QStringLiteral("paydetgrid"),
        .reportTemplate = QStringLiteral("paydet.apt"),
        .counterpartBox = QStringLiteral("venname"),
        .counterpartLabel = QStringLiteral("收款人"),
        .columns = {column(QStringLiteral("Faccnumb")), column(QStringLiteral("Faccname"), 120), billNumber(),
                    column(QStringLiteral("Fvouc")), column(QStringLiteral("Fdesc"), 100),
                    column(QStringLiteral("Fdate"), 70), amount(BillKind::Payment),
                    column(QStringLiteral("Fsettle"), 64), column(QStringLiteral("Fsettleno"), 90),
                    column(QStringLiteral("Fname"), 120)}};
    return kind == BillKind::Receipt ? receipts : payments;
}

RecordList DetailTwins::list(const DetailTwin& twin, const BillDetailFilter& shown) {
    const BillQuery query = BillDetails::statement(twin.kind, shown);
    RecordList l;
    l.dataset = BillDetails::datasetName(twin.kind);
    l.statement = query.sql;
    l.parameters = query.params;
    l.title = twin.title;
    l.grid = twin.grid;
    l.columns = twin.columns;
    l.toolbar = {{ListAction::Query},
                 {ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = twin.reportTemplate;
    l.reportName = twin.title;
    return l;
}
