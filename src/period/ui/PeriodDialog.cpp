#include "period/ui/PeriodDialog.h"

#include "data/Jdm.h"
#include "widgets/AppContext.h"
#include "widgets/BackupMoments.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

PeriodDialog::PeriodDialog(PeriodDialogLayout described, AppContext& context, QWidget* parent)
    : EntryDialog(described.caption, described.pageCaption, context.prompt, parent)
    , m_described(std::move(described))
    , m_context(context) {
    auto* layout = new QGridLayout(page());
    auto* icon = new QLabel(page());
    icon->setPixmap(makeIcon(m_described.icon).pixmap(48, 48));
    layout->addWidget(icon, 0, 0, int(m_described.notice.size()) + 1, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("系统提示："), page()), 0, 1);
    for (int i = 0; i < m_described.notice.size(); ++i)
        layout->addWidget(new QLabel(m_described.notice.at(i), page()), i + 1, 1);
    m_bar = new QProgressBar(page());
    m_bar->setObjectName(QStringLiteral("pb"));
    m_bar->setRange(0, ClosingProgress::Maximum);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar, int(m_described.notice.size()) + 1, 0, 1, 2);

    QPushButton* action = addButton(QStringLiteral("cxButton1"), m_described.actionText);
    QPushButton* cancel = addButton(QStringLiteral("cxButton2"), QStringLiteral("取消"));
    connect(action, &QPushButton::clicked, this, &PeriodDialog::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    cancel->setFocus(Qt::OtherFocusReason);
}

void PeriodDialog::showProgress(int position) {
    m_bar->setValue(position);
    // The work runs on this thread: nothing else would paint the bar before it ends.
    m_bar->repaint();
}

void PeriodDialog::run() {
    showProgress(ClosingProgress::Start);
    if (!m_context.prompt.confirm(m_described.question))
        return;
    m_context.backups.before(m_described.backupReason);
    const Verdict refusal =
        m_described.action(m_context.jdm.db(), AccountingPeriod::current(m_context.jdm.context()),
                           [this](int position) { showProgress(position); });
    if (!check(refusal))
        return;
    m_context.prompt.message(m_described.doneMessage);
    accept();
    m_context.platform.terminate();
}
