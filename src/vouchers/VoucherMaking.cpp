#include "vouchers/VoucherMaking.h"

#include <QMap>

#include <algorithm>
#include <tuple>

namespace {
QString billName(const VoucherBill& b) {
    return QStringLiteral("%1 %2").arg(b.number, b.date.toString(Qt::ISODate));
}

QString summaryOf(const VoucherBill& b) {
    if (!b.description.isEmpty())
        return b.description;
    if (!b.counterpart.isEmpty())
        return b.counterpart;
    return Bills::typeText(b.kind);
}

bool isTransfer(const VoucherBill& b, const QSet<QString>& ownSubjects) {
    return ownSubjects.contains(b.counterSubject) && b.counterSubject != b.accountSubject;
}

// The payment of a transfer that `receipt` received: paid the same day, the same amount, from the
// account whose subject the receipt names into the receipt's own.
bool pays(const VoucherBill& payment, const VoucherBill& receipt) {
    return payment.kind == BillKind::Payment && payment.date == receipt.date &&
           payment.amount == receipt.amount && payment.accountSubject == receipt.counterSubject &&
           payment.counterSubject == receipt.accountSubject;
}

// The bill's two lines, the debit first: a receipt debits its account, a payment its 对方科目.
QList<VoucherLine> linesOf(const VoucherBill& b, const QHash<QString, QString>& names) {
    const QString summary = summaryOf(b);
    VoucherLine own{summary, b.accountSubject, names.value(b.accountSubject), {}, {}, {}};
    VoucherLine counter{summary,
                        b.counterSubject,
                        names.value(b.counterSubject),
                        {},
                        {},
                        b.counterFromParty ? b.counterpart : QString()};
    if (b.kind == BillKind::Receipt) {
        own.debit = counter.credit = b.amount;
        return {own, counter};
    }
    counter.debit = own.credit = b.amount;
    return {counter, own};
}

// A bill on its way to a voucher, with the word of that voucher.
struct Booked {
    VoucherBill bill;
    QString word;
};
} // namespace

QList<qint64> VoucherDraft::billKeys() const {
    QList<qint64> keys;
    for (const Voucher& v : vouchers)
        keys << v.billKeys;
    keys << joinedEarlier.keys();
    return keys;
}

VoucherDraft VoucherMaking::make(const QList<VoucherBill>& bills, const QList<VoucherBill>& earlier,
                                 const QSet<QString>& ownSubjects, const QHash<QString, QString>& names,
                                 const VoucherOptions& options) {
    VoucherDraft draft;
    QList<VoucherBill> usable;
    for (const VoucherBill& b : bills) {
        if (b.accountSubject.isEmpty())
            draft.problems << VoucherProblem{
                billName(b), QStringLiteral("账户“%1 %2”没有科目代码").arg(b.account, b.accountName)};
        else if (b.counterSubject.isEmpty())
            draft.problems << VoucherProblem{billName(b), QStringLiteral("没有对方科目")};
        else
            usable << b;
    }

    const auto wordOf = [&](const VoucherBill& b) {
        if (options.words == VoucherWords::Single)
            return VoucherTexts::Single;
        return b.kind == BillKind::Receipt && !isTransfer(b, ownSubjects) ? VoucherTexts::Receipt
                                                                          : VoucherTexts::Payment;
    };
    QList<Booked> entries;
    QHash<qint64, qint64> carried; // a transfer's payment -> the receiving side it carries
    for (const VoucherBill& b : usable) {
        const bool receivingSide = b.kind == BillKind::Receipt && isTransfer(b, ownSubjects);
        if (!receivingSide) {
            entries << Booked{b, wordOf(b)};
            continue;
        }
        // Carried by its payment in this hand-over, or marked with the voucher its payment was
        // handed over on; booked on its own, as money paid out of the other account, only when its
        // payment is in neither.
        const auto partner = std::find_if(usable.begin(), usable.end(), [&](const VoucherBill& p) {
            return pays(p, b) && !carried.contains(p.key);
        });
        if (partner != usable.end()) {
            carried.insert(partner->key, b.key);
            continue;
        }
        const auto before = std::find_if(earlier.begin(), earlier.end(), [&](const VoucherBill& p) {
            return pays(p, b) && !draft.joinedEarlier.values().contains(p.handedOverAs);
        });
        if (before != earlier.end())
            draft.joinedEarlier.insert(b.key, before->handedOverAs);
        else
            entries << Booked{b, wordOf(b)};
    }

    const QStringList words = VoucherTexts::words(options.words);
    QList<Voucher> made;
    QMap<std::tuple<QDate, QString, int>, qsizetype> byDay; // day, account, word -> voucher
    for (const Booked& x : entries) {
        Voucher* v = nullptr;
        if (options.grouping == VoucherGrouping::PerAccountDay) {
            const auto key = std::make_tuple(x.bill.date, x.bill.account, int(words.indexOf(x.word)));
            if (const auto it = byDay.constFind(key); it != byDay.constEnd())
                v = &made[*it];
            else
                byDay.insert(key, made.size());
        }
        if (!v) {
            made << Voucher{x.bill.date, x.word, 0, 0, {}, {}};
            v = &made.last();
        }
        v->lines << linesOf(x.bill, names);
        v->billKeys << x.bill.key;
        if (const auto it = carried.constFind(x.bill.key); it != carried.constEnd())
            v->billKeys << *it;
        v->attachments = int(v->billKeys.size());
    }
    if (options.grouping == VoucherGrouping::PerAccountDay) {
        // The days in order, and within a day the accounts and words in theirs.
        QList<Voucher> ordered;
        for (const qsizetype index : byDay)
            ordered << made[index];
        made = ordered;
    }
    QHash<QString, int> next;
    for (const QString& word : words)
        next.insert(word, qMax(1, options.firstNumbers.value(word, 1)));
    for (Voucher& v : made)
        v.number = next[v.word]++;
    draft.vouchers = made;
    return draft;
}
