#include "audit/ui/Jaudit.h"

#include "audit/AuditTrail.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/DateBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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

QComboBox* choice(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QStringLiteral("全部"), QString());
    return box;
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
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 4);
    auto labelled = [band, row](const QString& text, QWidget* box) {
        auto* label = new QLabel(text, band);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box);
        row->addSpacing(12);
    };
    m_from = new DateBox(band);
    m_from->setObjectName(QStringLiteral("audfrom"));
    m_from->setValue({});
    labelled(QStringLiteral("日期从"), m_from);
    m_to = new DateBox(band);
    m_to->setObjectName(QStringLiteral("audto"));
    m_to->setValue({});
    labelled(QStringLiteral("至"), m_to);
    m_user = choice(QStringLiteral("auduser"), band);
    labelled(QStringLiteral("用户"), m_user);
    m_table = choice(QStringLiteral("audtable"), band);
    for (const AuditTrail::AuditedTable& t : AuditTrail::tables())
        m_table->addItem(QStringLiteral("%1 %2").arg(t.words, t.name), t.name);
    labelled(QStringLiteral("数据表"), m_table);
    m_text = new QLineEdit(band);
    m_text->setObjectName(QStringLiteral("audtext"));
    m_text->setPlaceholderText(QStringLiteral("记录或变动内容中的文字"));
    labelled(QStringLiteral("内容"), m_text);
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
