#include "Jaccount.h"

#include "AccountRules.h"
#include "Dataset.h"
#include "Jaccountar.h"
#include "Jdm.h"
#include "Prompt.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

TJaccount_frm::TJaccount_frm(TJdm& jdm, Prompt& prompt, QWidget* parent)
    : ListWindow(QStringLiteral("账户设置"), parent)
    , m_jdm(jdm)
    , m_prompt(prompt)
    , m_accounts(jdm.makeDataset(QStringLiteral("Taccount"))) {
    setObjectName(QStringLiteral("Jaccount_frm"));
    m_accounts->open();

    QToolButton* add = addButton(QStringLiteral("addbtn"), QStringLiteral("新增"), IconKind::Add);
    QToolButton* revise = addButton(QStringLiteral("modbtn"), QStringLiteral("修改"), IconKind::Edit);
    QToolButton* remove = addButton(QStringLiteral("delbtn"), QStringLiteral("删除"), IconKind::Delete);
    addSeparator();
    addExitButton();
    connect(add, &QToolButton::clicked, this, [this] { openEntry(EntryMode::Add); });
    onClickWithRows(revise, *m_accounts, [this] { openEntry(EntryMode::Revise); });
    onClickWithRows(remove, *m_accounts, [this] { deleteCurrent(); });

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setModel(m_accounts.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumnWidth(1, 180);
    grid->setColumnWidth(2, 150);
    grid->setColumnWidth(3, 180);
    grid->setColumnWidth(4, 70);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { m_accounts->setCurrentRow(current.row()); });
    connect(m_accounts.get(), &Dataset::currentRowChanged, grid, [grid, this](int row) {
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(m_accounts->index(row, 0));
    });
    setView(grid);
}

TJaccount_frm::~TJaccount_frm() = default;

void TJaccount_frm::openEntry(EntryMode mode) {
    TJaccountar_frm dialog(*m_accounts, mode, m_prompt, this);
    dialog.exec();
}

void TJaccount_frm::deleteCurrent() {
    const QString number = m_accounts->currentValue(QStringLiteral("Fnumb")).toString();
    if (const Verdict refusal = AccountRules::checkDeletion(m_jdm.db(), number)) {
        m_prompt.message(refusal->message);
        return;
    }
    if (m_prompt.confirm(QStringLiteral("系统提示：真的要删除吗？")))
        m_accounts->remove(m_accounts->currentRow());
}
