#include "audit/ui/Jaudit.h"

#include "audit/AuditTrail.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/DateBox.h"
#include "widgets/FilterRow.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
RecordList auditTrail() {
    RecordList l;
    l.dataset = AuditTrail::Table;
    l.statement = AuditQuery::statement({}).first;
    l.title = QStringLiteral("操作日志");
    l.grid = QStringLiteral("auditgrid");
    l.columns = {{QStringLiteral("Fid"), 50},      {QStringLiteral("Ftime"), 150},
                 {QStringLiteral("Fuser"), 100},   {QStringLiteral("Ftable"), 90},
                 {QStringLiteral("Fkey"), 140},    {QStringLiteral("Faction"), 70},
                 {QStringLiteral("Fchanges"), 520}};
    l.doubleClickRevises = false;
    l.toolbar = {{ListAction::Query, ListAction::Export}, {ListAction::Exit}};
    return l;
}

} // namespace

TJaudit_frm::TJaudit_frm(AppContext& context, QWidget* parent)
    : RecordListWindow(auditTrail(), context, parent) {
    setObjectName(QStringLiteral("Jaudit_frm"));
    addBand(filterBand());
    offerUsers();
    for (QComboBox* box : {m_user, m_table})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { query(); });
    for (DateBox* box : {m_from, m_to})
        connect(box, &QDateEdit::dateChanged, this, [this] { query(); });
    connect(m_text, &QLineEdit::editingFinished, this, [this] { query(); });
    query();
}

QWidget* TJaudit_frm::filterBand() {
    auto* band = new QWidget(this);
    auto* row = new FilterRow(band);
    band->setLayout(row);
    row->setContentsMargins(8, 4, 8, 4);
    m_from = row->addOpenDate(QStringLiteral("日期从"), QStringLiteral("audfrom"));
    m_to = row->addOpenDate(QStringLiteral("至"), QStringLiteral("audto"));
    m_user = row->addChoice(QStringLiteral("用户"), QStringLiteral("auduser"));
    m_table = row->addChoice(QStringLiteral("数据表"), QStringLiteral("audtable"));
    for (const AuditTrail::AuditedTable& t : AuditTrail::tables())
        m_table->addItem(QStringLiteral("%1 %2").arg(t.words, t.name), t.name);
    m_text = new QLineEdit(band);
    m_text->setObjectName(QStringLiteral("audtext"));
    m_text->setPlaceholderText(QStringLiteral("记录或变动内容中的文字"));
    row->add(QStringLiteral("内容"), m_text);
    row->addStretch(1);
    return band;
}

void TJaudit_frm::offerUsers() {
    for (const QString& user : AuditQuery::users(context().jdm.db()))
        m_user->addItem(user, user);
}

AuditFilter TJaudit_frm::filter() const {
    AuditFilter f;
    f.from = m_from->value();
    f.to = m_to->value();
    f.user = m_user->currentData().toString();
    f.table = m_table->currentData().toString();
    f.text = m_text->text().trimmed();
    return f;
}

void TJaudit_frm::query() {
    const auto [sql, values] = AuditQuery::statement(filter());
    records().setStatement(sql, values);
    records().open();
}
