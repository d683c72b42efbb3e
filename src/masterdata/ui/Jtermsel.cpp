/*
 * A year and month dialog: two spin boxes start at the signed-in period, and only the OK button
 * stores their values as the pick before accepting.
 */
#include "masterdata/ui/Jtermsel.h"

#include "data/SignInContext.h"

#include <QPushButton>
#include <QSpinBox>

TJtermsel_frm::TJtermsel_frm(const SignInContext& period, Prompt& prompt, QWidget* parent)
    : EntryDialog(QStringLiteral("期间选择"), QStringLiteral("期间选择"), prompt, parent) {
    setObjectName(QStringLiteral("Jtermsel_frm"));
    m_year = new QSpinBox(page());
    m_year->setObjectName(QStringLiteral("yea"));
    // A year outside these bounds is clamped by the spin box when it is set, so year 0 shows
    // FirstYear.
    m_year->setRange(FirstYear, LastYear);
    m_year->setValue(period.accYear);
    m_month = new QSpinBox(page());
    m_month->setObjectName(QStringLiteral("mon"));
    m_month->setRange(1, 12);
    m_month->setValue(period.accMonth);
    layOutBoxes(IconKind::Report, {{QStringLiteral("年度"), m_year}, {QStringLiteral("月份"), m_month}}, 120);

    QPushButton* ok = addButton(QStringLiteral("conbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cancelbtn"), QStringLiteral("取消"));
    // The pick is set only here, so cancelling or closing the window leaves picked() empty.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_picked = PickedPeriod{m_year->value(), m_month->value()};
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEnterChain({m_year, m_month, ok});
}

void TJtermsel_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    // Focus is set after the base show, so the year box takes it each time the dialog appears.
    m_year->setFocus(Qt::ActiveWindowFocusReason);
}
