#include "core/Jpascha.h"

#include "core/PasswordChange.h"
#include "data/Jdm.h"
#include "widgets/Icons.h"
#include "widgets/Prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TJpascha_frm::TJpascha_frm(TJdm& jdm, Prompt& prompt, QWidget* parent)
    : EntryDialog(QStringLiteral("密码更改"), QStringLiteral("密码更改"), prompt, parent)
    , m_jdm(jdm)
    , m_users(jdm.makeDataset(QStringLiteral("Tuser"))) {
    setObjectName(QStringLiteral("Jpascha_frm"));
    m_users->open();

    auto* picture = new QLabel(page());
    picture->setPixmap(makeIcon(IconKind::Password).pixmap(64, 64));
    auto* grid = new QGridLayout(page());
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignCenter);
    auto box = [&](const QString& name, const QString& label, int row) {
        auto* edit = new QLineEdit(page());
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(10);
        auto* caption = new QLabel(label, page());
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 1);
        grid->addWidget(edit, row, 2);
        return edit;
    };
    m_old = box(QStringLiteral("oldpas"), QStringLiteral("旧 密 码"), 0);
    m_new = box(QStringLiteral("newpas"), QStringLiteral("新 密 码"), 1);
    m_confirm = box(QStringLiteral("conpas"), QStringLiteral("确认密码"), 2);
    grid->setColumnMinimumWidth(2, 160);
    grid->setHorizontalSpacing(12);

    QPushButton* ok = addButton(QStringLiteral("conbtn"), QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("cxButton2"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &TJpascha_frm::confirmChange);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEnterChain({m_old, m_new, m_confirm, ok});
}

TJpascha_frm::~TJpascha_frm() = default;

void TJpascha_frm::showEvent(QShowEvent* event) {
    EntryDialog::showEvent(event);
    m_old->setFocus(Qt::ActiveWindowFocusReason);
}

void TJpascha_frm::confirmChange() {
    const Verdict verdict = PasswordChange::apply(*m_users, m_jdm.context().loginUser,
                                                  {m_old->text(), m_new->text(), m_confirm->text()});
    if (!check(verdict))
        return;
    prompt().message(PasswordChange::Done);
    QDialog::accept();
}
