/*
 * Fills a database with a generated sample book. All choices come from one random generator seeded
 * from the requested size, and the names generator uses that same generator. Accounts, clients,
 * vendors, descriptions and subjects are written first in one transaction, and their lists are
 * kept in memory. StartBooks then opens the first period. Each month's bills are written in their
 * own transaction, and every month but the last is closed, so bill generation relies on the master
 * lists having been filled first.
 */
#include "demo/DemoBook.h"

#include "bills/BillLookups.h"
#include "bills/BillNumbering.h"
#include "books/BillKind.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "demo/DemoNames.h"
#include "io/TesvorError.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"

#include <QHash>

#include <algorithm>

namespace {
// bank is also what marks a bank account: writeSubjects and makeBill test it for emptiness.
struct Account {
    QString number;
    QString name;
    QString bank; // empty for cash
};

// account indexes m_accounts. receipt decides whether the amount goes to debit or credit. cents
// may be negative.
struct Bill {
    QDate date;
    bool receipt = true;
    int account = 0;
    qint64 cents = 0;
    QString description;
    Payee counterpart; // a client or vendor, or an institution by name alone
    bool hasVoucher = true;
};

// Payments that go to an institution rather than to a vendor.
const QHash<QString, QString>& institutions() {
    // makeBill looks up payment descriptions here. A match names the institution as the
    // counterpart instead of a vendor.
    static const QHash<QString, QString> map = {
        {"缴纳增值税", "国家税务总局杭州市税务局"},
        {"缴纳社保", "杭州市社会保险管理服务中心"},
        {"缴纳住房公积金", "杭州住房公积金管理中心"},
        {"发放工资", "本单位职工"},
        {"提取备用金", "本单位"},
    };
    return map;
}

// An amount from 1.00 up to 999,999.99 (9,999.99 in cash) whose number of digits is evenly
// spread, so small bills are common and large ones occur; one in three hundred is negative (a
// red reversal).
qint64 amount(QRandomGenerator& random, bool cash) {
    // Each limit is equally likely, and cash picks only among the first three. A limit of 100,000
    // cents gives 100 to 99,999 cents, that is 1.00 to 999.99.
    static constexpr qint64 Limits[] = {10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
    const qint64 limit = Limits[random.bounded(cash ? 3 : 5)];
    const qint64 cents = static_cast<qint64>(random.bounded(static_cast<quint64>(limit - 100))) + 100;
    return random.bounded(300) == 0 ? -cents : cents;
}

// The account, client and vendor lists are filled by the master-data writers and read later by
// makeBill, so write must run in its set order.
class Generator {
public:
    Generator(Database& db, const DemoBookSize& size)
        : m_db(db)
        , m_size(size)
        , m_random(size.seed)
        , m_names(m_random) {}

    // The master data is committed before StartBooks runs, so that check sees the accounts and
    // their opening balances.
    void write(const DemoBook::Progress& progress) {
        {
            Transaction tx(m_db);
            writeOrganization();
            writeAccounts();
            writeParties();
            writeDescriptions();
            writeSubjects();
            tx.commit();
        }
        AccountingPeriod period = DemoBook::firstPeriod(m_size.months);
        // A Verdict that tests true is a refusal, and its message is thrown.
        if (const Verdict refusal = StartBooks::start(m_db, period))
            throw TesvorError(refusal->message);
        for (int m = 0; m < m_size.months; ++m, period = period.next()) {
            writeBills(period, billsOfMonth(m));
            // The last month stays open.
            if (m + 1 < m_size.months) {
                if (const Verdict refusal = MonthEndClosing::close(m_db, period))
                    throw TesvorError(refusal->message);
            }
            if (progress)
                progress(period, m + 1, m_size.months);
        }
    }

private:
    // The upsert is keyed on Fkey 1, so writing again replaces the single organization row.
    void writeOrganization() {
        m_db.prepare(m_db.dialect().upsert(QStringLiteral("Tcorp"), {QStringLiteral("Fkey")},
                                           {QStringLiteral("Fname"), QStringLiteral("Fshonam"),
                                            QStringLiteral("Fprov"), QStringLiteral("Fcity")}))
            .bindAll({1, QStringLiteral("杭州示范贸易有限公司"), QStringLiteral("示范贸易"),
                      QStringLiteral("浙江"), QStringLiteral("杭州")})
            .run();
    }

    void writeAccounts() {
        // With 5 accounts there are 4 banks and 1 cash account; with 1 account there are 0 banks
        // and 1 cash. Numbers have 2 digits below 100 accounts, giving for example 100101.
        const int banks = m_size.accounts * 4 / 5;
        const int cash = m_size.accounts - banks;
        const int width = m_size.accounts < 100 ? 2 : 3;
        static const QStringList cashPlaces = {"总部", "销售部", "行政部", "门店", "工程部", "仓库"};
        Statement account = m_db.prepare(QStringLiteral(
            "INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES (?, ?, ?, ?, ?)"));
        Statement opening =
            m_db.prepare(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Faccname, Fdesc, Fdebicred, Fbala) "
                                        "VALUES (?, ?, '期初余额', ?, ?)"));
        for (int i = 0; i < m_size.accounts; ++i) {
            Account a;
            // Cash accounts take the first indexes, and bank numbering restarts at 1.
            const bool isCash = i < cash;
            const int index = isCash ? i + 1 : i - cash + 1;
            a.number = (isCash ? QStringLiteral("1001") : QStringLiteral("1002")) +
                       QStringLiteral("%1").arg(index, width, 10, QChar(u'0'));
            QString bankAccount;
            if (isCash) {
                // Names cycle through the six places. From index 7 on, a number is appended, so
                // index 7 gives the first place followed by "7".
                a.name = QStringLiteral("现金-") + cashPlaces[(index - 1) % cashPlaces.size()] +
                         (index > cashPlaces.size() ? QString::number(index) : QString());
            } else {
                a.bank = m_names.bankBranch(m_names.place());
                a.name = a.bank.left(36) + QStringLiteral("-%1").arg(index);
                bankAccount = m_names.bankAccount();
            }
            // The prepared statement is reused, and reset readies it for the next row before
            // rebinding.
            account.reset();
            account
                .bindAll({a.number, a.name, isCash ? QVariant() : a.bank, isCash ? QVariant() : bankAccount,
                          isCash ? QStringLiteral("现金") : QStringLiteral("银行存款")})
                .run();
            // Most accounts start in debit; an overdrawn bank account now and then.
            const qint64 balance =
                isCash ? m_random.bounded(100'000, 5'000'000) : m_random.bounded(1'000'000, 500'000'000);
            const bool credit = !isCash && m_random.bounded(25) == 0;
            opening.reset();
            opening
                .bindAll({a.number, a.name, credit ? QStringLiteral("贷") : QStringLiteral("借"),
                          QVariant::fromValue(Money::fromCents(balance))})
                .run();
            (isCash ? m_cash : m_banks).append(m_accounts.size());
            m_accounts.append(a);
        }
    }

    void writeParties() {
        // With 10 parties there are 6 clients and 4 vendors. With the minimum of 2 there is 1 of
        // each.
        const int clients = std::max(1, m_size.parties * 3 / 5);
        const int vendors = std::max(1, m_size.parties - clients);
        writeParties(QStringLiteral("Tclient"), QStringLiteral("KH"), clients, m_clients);
        writeParties(QStringLiteral("Tvender"), QStringLiteral("GYS"), vendors, m_vendors);
    }

    // Numbers are the prefix plus a five-digit counter from 1, such as KH00001.
    void writeParties(const QString& table, const QString& prefix, int count, QList<Payee>& into) {
        Statement insert = m_db.prepare(
            QStringLiteral("INSERT INTO %1 (Fprov, Fcity, Fnumb, Fname, Fshoname, Fbank, Facco, Fmemo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table));
        for (int i = 1; i <= count; ++i) {
            const DemoCompany c = m_names.company();
            const QString memo = m_random.bounded(10) == 0 ? QStringLiteral("月结30天") : QString();
            insert.reset();
            insert
                .bindAll({c.place.province, c.place.city,
                          prefix + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), c.name, c.shortName,
                          c.bank, c.bankAccount, memo.isEmpty() ? QVariant() : memo})
                .run();
            into.append({c.name, c.shortName, c.place.province, c.place.city, c.bank, c.bankAccount});
        }
    }

    void writeDescriptions() {
        Statement insert = m_db.prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"));
        int n = 0;
        // Receipt descriptions are numbered first, and payment descriptions continue the count:
        // 01, 02, and so on.
        for (const QStringList* list : {&DemoNames::receiptDescriptions(), &DemoNames::paymentDescriptions()})
            for (const QString& text : *list) {
                insert.reset();
                insert.bindAll({QStringLiteral("%1").arg(++n, 2, 10, QChar(u'0')), text}).run();
            }
    }

    // The accountant's chart for what the book uses, and the subject of each account, description,
    // client and vendor, so that any month can be handed over as vouchers.
    void writeSubjects() {
        Statement subject = m_db.prepare(
            QStringLiteral("INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES (?, ?, ?, ?)"));
        const auto add = [&](const QString& code, const QString& name, const QString& direction, bool leaf) {
            subject.reset();
            subject.bindAll({code, name, direction, qint64(leaf ? 1 : 0)}).run();
        };
        for (const auto& [code, name, direction] : DemoNames::subjects())
            add(code, name, direction, true);
        // 1002 is a parent, not a leaf. Each bank account gets a leaf 1002.NN below it, while
        // every cash account points at 1001 itself.
        add(QStringLiteral("1002"), QStringLiteral("银行存款"), QStringLiteral("借"), false);
        Statement account = m_db.prepare(QStringLiteral("UPDATE Taccount SET Fsubject = ? WHERE Fnumb = ?"));
        int bank = 0;
        for (const Account& a : m_accounts) {
            QString code = QStringLiteral("1001");
            if (!a.bank.isEmpty()) {
                // This counter counts banks only, and its width follows the number of bank
                // accounts.
                code = QStringLiteral("1002.%1").arg(++bank, m_banks.size() < 100 ? 2 : 3, 10, QChar(u'0'));
                add(code, QStringLiteral("银行存款-") + a.name, QStringLiteral("借"), true);
            }
            account.reset();
            account.bindAll({code, a.number}).run();
        }
        // Trade with a client or vendor is booked on its 往来科目, the party as 辅助核算.
        m_db.execute(
            QStringLiteral("UPDATE Tclient SET Fsubject = '1122'; UPDATE Tvender SET Fsubject = '2202'"));
        Statement description = m_db.prepare(QStringLiteral("UPDATE Tdesc SET Fsubject = ? WHERE Fname = ?"));
        for (const auto& [text, code] : DemoNames::descriptionSubjects()) {
            description.reset();
            description.bindAll({code, text}).run();
        }
    }

    // With 10 bills over 3 months this gives 3, 3, 4. Each month takes the difference of running
    // totals, so the months always add up to bills.
    int billsOfMonth(int m) const {
        const qint64 total = m_size.bills;
        return static_cast<int>(total * (m + 1) / m_size.months - total * m / m_size.months);
    }

    Bill makeBill(AccountingPeriod period) {
        Bill b;
        // The day is uniform over the period's month.
        b.date = period.firstDay().addDays(m_random.bounded(period.firstDay().daysInMonth()));
        b.receipt = m_random.bounded(2) == 0;
        // With both kinds present, one bill in five is on cash. Without banks every bill is on
        // cash, and without cash none is.
        const bool onCash = !m_cash.isEmpty() && (m_banks.isEmpty() || m_random.bounded(5) == 0);
        b.account = m_names.pick(onCash ? m_cash : m_banks);
        b.cents = amount(m_random, onCash);
        b.hasVoucher = m_random.bounded(10) != 0;
        if (b.receipt) {
            b.description = m_names.pick(DemoNames::receiptDescriptions());
            b.counterpart.name = m_names.pick(m_clients).name;
            return b;
        }
        b.description = m_names.pick(DemoNames::paymentDescriptions());
        // A bank fee drawn on a cash account has no bank and falls through to the institution or
        // vendor choice.
        if (b.description == QStringLiteral("银行手续费") && !m_accounts[b.account].bank.isEmpty())
            b.counterpart.name = m_accounts[b.account].bank;
        else if (const auto to = institutions().constFind(b.description); to != institutions().cend())
            b.counterpart.name = to.value();
        else
            b.counterpart = m_names.pick(m_vendors);
        return b;
    }

    void writeBills(AccountingPeriod period, int count) {
        QList<Bill> bills;
        bills.reserve(count);
        for (int i = 0; i < count; ++i)
            bills.append(makeBill(period));
        // A cashier enters a month's bills roughly in date order.
        std::stable_sort(bills.begin(), bills.end(),
                         [](const Bill& a, const Bill& b) { return a.date < b.date; });

        Transaction tx(m_db);
        BillNumbering::NextNumber receipt = BillNumbering::peek(m_db, BillKind::Receipt);
        BillNumbering::NextNumber payment = BillNumbering::peek(m_db, BillKind::Payment);
        // Removing as many characters as the counter has digits leaves the prefix: "A-7" with
        // counter 7 leaves "A-".
        const QString receiptPrefix = receipt.number.chopped(QString::number(receipt.counter).size());
        const QString paymentPrefix = payment.number.chopped(QString::number(payment.counter).size());
        // Stepping back one lets the first increment in the loop produce the peeked number.
        --receipt.counter;
        --payment.counter;
        Statement insert = m_db.prepare(QStringLiteral(
            "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fdebi, Fcred, Fname, "
            "Fshoname, Fprov, Fcity, Fbank, Facco, Ftype) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));
        // Voucher numbers restart at 1 for each month. Only the nine bills in ten that have a
        // voucher advance it, giving 记-0001 and onward.
        int voucher = 0;
        for (const Bill& b : bills) {
            BillNumbering::NextNumber& sequence = b.receipt ? receipt : payment;
            ++sequence.counter;
            const QString number =
                (b.receipt ? receiptPrefix : paymentPrefix) + QString::number(sequence.counter);
            const QVariant money = QVariant::fromValue(Money::fromCents(b.cents));
            const auto orNull = [](const QString& text) {
                return text.isEmpty() ? QVariant() : QVariant(text);
            };
            const Account& account = m_accounts[b.account];
            insert.reset();
            insert
                .bindAll({account.number, account.name, number,
                          b.hasVoucher ? QVariant(QStringLiteral("记-%1").arg(++voucher, 4, 10, QChar(u'0')))
                                       : QVariant(),
                          b.description, b.date, b.receipt ? money : QVariant(),
                          b.receipt ? QVariant() : money, b.counterpart.name, orNull(b.counterpart.shortName),
                          orNull(b.counterpart.province), orNull(b.counterpart.city),
                          orNull(b.counterpart.bank), orNull(b.counterpart.bankAccount),
                          b.receipt ? QStringLiteral("收款") : QStringLiteral("付款")})
                .run();
        }
        // The counters now hold the last numbers used, and take records them inside the same
        // transaction as the bills.
        receipt.number = receiptPrefix + QString::number(receipt.counter);
        payment.number = paymentPrefix + QString::number(payment.counter);
        BillNumbering::take(m_db, BillKind::Receipt, receipt);
        BillNumbering::take(m_db, BillKind::Payment, payment);
        tx.commit();
    }

    Database& m_db;
    DemoBookSize m_size;
    QRandomGenerator m_random;
    DemoNames m_names;
    QList<Account> m_accounts;
    QList<qsizetype> m_cash; // indexes into m_accounts
    QList<qsizetype> m_banks;
    QList<Payee> m_clients;
    QList<Payee> m_vendors;
};
} // namespace

// An empty string means the size is accepted. Otherwise the message names the first bound that
// fails.
QString DemoBook::refusal(const DemoBookSize& size) {
    if (size.accounts < 1 || size.accounts > 999)
        return QStringLiteral("账户数应在 1 至 999 之间");
    if (size.parties < 2 || size.parties > 100000)
        return QStringLiteral("客户和供应商数应在 2 至 100000 之间");
    if (size.bills < 0 || size.bills > 5000000)
        return QStringLiteral("单据数应在 0 至 5000000 之间");
    if (size.months < 1 || size.months > 300)
        return QStringLiteral("月数应在 1 至 300 之间");
    return {};
}

// One month gives LastPeriod itself, and three months start two periods before it, so the book
// always ends at LastPeriod.
AccountingPeriod DemoBook::firstPeriod(int months) {
    AccountingPeriod first = LastPeriod;
    for (int m = 1; m < months; ++m)
        first = first.previous();
    return first;
}

void DemoBook::write(Database& db, const DemoBookSize& size, const Progress& progress) {
    Generator(db, size).write(progress);
}
