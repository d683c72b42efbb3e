#include "Shots.h"

#include "ScreenDriver.h"
#include "core/ui/Jmain.h"
#include "data/Database.h"
#include "data/Jdm.h"
#include "data/Money.h"
#include "data/Statement.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

#include <algorithm>

namespace {
// The book's first account of a type, as the pictures show it: its number and its bank.
struct Account {
    QString number;
    QString bank;
};

Account firstAccount(TJdm& jdm, const QString& type) {
    Statement s = jdm.db().prepare(
        QStringLiteral("SELECT Fnumb, Fbank FROM Taccount WHERE Ftype = ? ORDER BY Fnumb LIMIT 1"));
    s.bindAll({type});
    if (!s.step())
        qFatal("tesvor-screenshots: the book has no account of type %s", qPrintable(type));
    return {s.text(0), s.text(1)};
}

QWidget& activeWindow(ScreenDriver& driver) {
    QMdiSubWindow* sub = driver.main().mdiArea()->activeSubWindow();
    if (!sub)
        qFatal("tesvor-screenshots: no window opened");
    return *sub->widget();
}

// Opens a list window from the navigation and takes its picture with the main window around it.
QWidget& openList(ScreenDriver& driver, const QString& item, const QString& picture) {
    driver.clickItem(item);
    QWidget& window = activeWindow(driver);
    if (!picture.isEmpty())
        driver.saveMain(picture);
    return window;
}

// Takes the picture of the dialog `text` opens in `window`, and cancels it.
void pictureOfDialog(ScreenDriver& driver, QWidget& window, const QString& text, const QString& picture,
                     std::function<void(QWidget&)> fill = {}) {
    ScreenDriver::onNextDialog([&driver, picture, fill](QWidget& dialog) {
        if (fill)
            fill(dialog);
        driver.save(dialog, picture);
        ScreenDriver::click(dialog, QStringLiteral("取消"));
    });
    ScreenDriver::click(window, text);
}

// Picks an account in the account pick that "查询" opens.
void queryAccount(QWidget& window, const QString& number) {
    ScreenDriver::onNextDialog([number](QWidget& pick) {
        ScreenDriver::type(pick, QStringLiteral("anumb"), number);
        ScreenDriver::click(pick, QStringLiteral("确定"));
    });
    ScreenDriver::click(window, QStringLiteral("查询"));
}

// Fills the count of each denomination so that the cash counted is the book balance, largest notes
// first, as a count that agrees with the books looks. Returns what no denomination is small enough
// for, in cents.
std::int64_t countTheBookBalance(QWidget& count) {
    auto* lines = count.findChild<QTableWidget*>(QStringLiteral("lines"));
    const std::optional<Money> book =
        Money::parse(count.findChild<QLineEdit*>(QStringLiteral("book"))->text());
    if (!lines || !book)
        qFatal("tesvor-screenshots: the cash count shows no lines or no book balance");
    QList<std::pair<std::int64_t, int>> faces; // face value in cents, row
    for (int row = 0; row < lines->rowCount(); ++row)
        faces.append({Money::parse(lines->item(row, 1)->text())->cents(), row});
    std::sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::int64_t left = std::max<std::int64_t>(book->cents(), 0);
    for (const auto& [face, row] : faces) {
        lines->item(row, 2)->setText(QString::number(left / face));
        left %= face;
    }
    return left;
}

void masterData(ScreenDriver& driver, const Account& bank) {
    QWidget& accounts = openList(driver, QStringLiteral("accountitem"), QStringLiteral("accounts"));
    pictureOfDialog(driver, accounts, QStringLiteral("修改"), QStringLiteral("account-entry"));
    ScreenDriver::click(accounts, QStringLiteral("退出"));

    // The two shipped forms for the first bank account's bank, so the payments show them.
    QWidget& forms = openList(driver, QStringLiteral("banbillitem"), {});
    ScreenDriver::onNextDialog([&driver, bank](QWidget& dialog) {
        for (const QString& form : {QStringLiteral("转账支票"), QStringLiteral("电汇凭证")}) {
            dialog.findChild<QComboBox*>(QStringLiteral("bbank"))->setCurrentText(bank.bank);
            ScreenDriver::type(dialog, QStringLiteral("bname"), form);
            ScreenDriver::type(dialog, QStringLiteral("bpath"), QStringLiteral("report/%1.apt").arg(form));
            if (form == QStringLiteral("转账支票"))
                driver.save(dialog, QStringLiteral("bank-form-entry"));
            ScreenDriver::click(dialog, QStringLiteral("保存"));
        }
        ScreenDriver::click(dialog, QStringLiteral("取消"));
    });
    ScreenDriver::click(forms, QStringLiteral("新增"));
    driver.saveMain(QStringLiteral("bank-forms"));
    ScreenDriver::click(forms, QStringLiteral("退出"));
}

void bills(ScreenDriver& driver, const Account& cash, const Account& bank) {
    QWidget& receipts = openList(driver, QStringLiteral("recbillitem"), {});
    queryAccount(receipts, cash.number);
    driver.saveMain(QStringLiteral("receipts"));
    pictureOfDialog(driver, receipts, QStringLiteral("新增"), QStringLiteral("receipt-entry"),
                    [](QWidget& entry) {
                        ScreenDriver::type(entry, QStringLiteral("cvouc"), QStringLiteral("记-0412"));
                        ScreenDriver::type(entry, QStringLiteral("cdesc"), QStringLiteral("收回货款"));
                        ScreenDriver::type(entry, QStringLiteral("camou"), QStringLiteral("3,600.00"));
                        ScreenDriver::type(entry, QStringLiteral("csettle"), QStringLiteral("现金"));
                    });
    ScreenDriver::click(receipts, QStringLiteral("退出"));

    QWidget& payments = openList(driver, QStringLiteral("paybillitem"), {});
    queryAccount(payments, bank.number);
    // The form chosen in the strip above the payments, as before printing one.
    auto* strip = payments.findChild<QListWidget*>(QStringLiteral("Clv"));
    const QList<QListWidgetItem*> cheques = strip->findItems(QStringLiteral("转账支票"), Qt::MatchExactly);
    if (cheques.isEmpty())
        qFatal("tesvor-screenshots: the payments show no transfer cheque");
    strip->setCurrentItem(cheques.first());
    driver.saveMain(QStringLiteral("payments"));
    ScreenDriver::click(payments, QStringLiteral("退出"));
}

void books(ScreenDriver& driver, const Account& bank) {
    QWidget& journal = openList(driver, QStringLiteral("accdetitem"), {});
    ScreenDriver::onNextDialog([&driver, bank](QWidget& query) {
        ScreenDriver::type(query, QStringLiteral("accnumb"), bank.number);
        driver.save(query, QStringLiteral("journal-query"));
        ScreenDriver::click(query, QStringLiteral("确定"));
    });
    ScreenDriver::click(journal, QStringLiteral("查询"));
    driver.saveMain(QStringLiteral("journal"));
    ScreenDriver::click(journal, QStringLiteral("退出"));

    QWidget& funds = openList(driver, QStringLiteral("accbalitem"), {});
    ScreenDriver::onNextDialog([](QWidget& pick) { ScreenDriver::click(pick, QStringLiteral("确定")); });
    ScreenDriver::click(funds, QStringLiteral("查询"));
    driver.saveMain(QStringLiteral("fund-report"));
    ScreenDriver::click(funds, QStringLiteral("退出"));

    // The cash accounts come first in the daily report, so its first row is the cash to count.
    QWidget& daily = openList(driver, QStringLiteral("daybalitem"), QStringLiteral("daily-report"));
    pictureOfDialog(driver, daily, QStringLiteral("现金盘点"), QStringLiteral("cash-count"),
                    [](QWidget& count) {
                        if (countTheBookBalance(count) > 0)
                            ScreenDriver::type(count, QStringLiteral("reason"), QStringLiteral("分币未点"));
                        ScreenDriver::type(count, QStringLiteral("cashier"), QStringLiteral("王丽"));
                        ScreenDriver::type(count, QStringLiteral("witness"), QStringLiteral("李强"));
                    });
    ScreenDriver::click(daily, QStringLiteral("退出"));

    for (const auto& [item, picture] :
         {std::pair{"setaccitem", "month-end"}, {"cansetaccitem", "reverse-closing"}}) {
        ScreenDriver::onNextDialog([&driver, picture](QWidget& dialog) {
            driver.save(dialog, QString::fromLatin1(picture));
            ScreenDriver::click(dialog, QStringLiteral("取消"));
        });
        driver.clickItem(QString::fromLatin1(item));
    }
}

// The guide itself, as F1 opens it beside the main window.
void guide(ScreenDriver& driver) {
    auto* open = driver.main().findChild<QAction*>(QStringLiteral("guideitem"));
    if (!open)
        qFatal("tesvor-screenshots: the help menu has no user's guide");
    open->trigger();
    auto* window = driver.main().findChild<QWidget*>(QStringLiteral("GuideWindow"));
    if (!window || !window->isVisible())
        qFatal("tesvor-screenshots: the user's guide did not open");
    window->resize(900, 600);
    // At its first section, as a click in the headings takes it there: the top of the guide would
    // show this very picture inside itself.
    auto* headings = window->findChild<QListWidget*>(QStringLiteral("headings"));
    if (!headings || headings->count() < 2)
        qFatal("tesvor-screenshots: the user's guide lists no sections");
    headings->setCurrentRow(1);
    emit headings->itemActivated(headings->item(1));
    driver.save(*window, QStringLiteral("guide"));
    window->close();
}

void maintenance(ScreenDriver& driver) {
    QWidget& users = openList(driver, QStringLiteral("usemanitem"), QStringLiteral("users"));
    pictureOfDialog(driver, users, QStringLiteral("修改"), QStringLiteral("user-entry"));
    ScreenDriver::click(users, QStringLiteral("退出"));
}
} // namespace

void Shots::signIn(ScreenDriver& driver) {
    ScreenDriver::onNextDialog([&driver](QWidget& login) {
        driver.save(login, QStringLiteral("login"));
        ScreenDriver::click(login, QStringLiteral("登录"));
    });
}

void Shots::afterSignIn(ScreenDriver& driver, TJdm& jdm) {
    driver.saveMain(QStringLiteral("main"));
    const Account cash = firstAccount(jdm, QStringLiteral("现金"));
    const Account bank = firstAccount(jdm, QStringLiteral("银行存款"));
    masterData(driver, bank);
    bills(driver, cash, bank);
    books(driver, bank);
    maintenance(driver);
    guide(driver);
}
