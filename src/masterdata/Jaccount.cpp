#include "masterdata/Jaccount.h"

#include "data/Dataset.h"
#include "data/Jdm.h"
#include "masterdata/AccountRules.h"
#include "masterdata/Jaccountar.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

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

    DataGrid* grid = addGrid(*m_accounts);
    grid->setColumnWidth(QStringLiteral("Fname"), 180);
    grid->setColumnWidth(QStringLiteral("Fbank"), 150);
    grid->setColumnWidth(QStringLiteral("Facco"), 180);
    grid->setColumnWidth(QStringLiteral("Ftype"), 70);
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
