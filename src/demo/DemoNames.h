// Chinese names for a generated demonstration book: places, companies, banks and descriptions,
// drawn from a seeded generator so that the same seed always gives the same names.
#pragma once

#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <tuple>
#include <utility>

struct DemoPlace {
    QString province;
    QString city;
};

struct DemoCompany {
    QString name;      // "杭州恒达机械设备有限公司"
    QString shortName; // "杭州恒达"
    DemoPlace place;
    QString bank;        // "中国工商银行杭州城东支行"
    QString bankAccount; // digits
};

class DemoNames {
public:
    explicit DemoNames(QRandomGenerator& random)
        : m_random(random) {}

    DemoPlace place();
    // A company whose name no earlier call gave.
    DemoCompany company();
    // "招商银行宁波高新支行"
    QString bankBranch(const DemoPlace& place);
    QString bankAccount();

    // The descriptions a cashier keeps for receipts and for payments.
    static const QStringList& receiptDescriptions();
    static const QStringList& paymentDescriptions();
    // The leaf subjects of the chart a demonstration book carries: code, name, direction.
    static const QList<std::tuple<QString, QString, QString>>& subjects();
    // The 对方科目 of each description that has one of its own; trade takes the party's.
    static const QList<std::pair<QString, QString>>& descriptionSubjects();

    template <typename List> const auto& pick(const List& list) {
        return list[m_random.bounded(static_cast<int>(list.size()))];
    }

private:
    QRandomGenerator& m_random;
    QSet<QString> m_companies;
};
