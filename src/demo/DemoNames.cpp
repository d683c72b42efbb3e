/*
 * Supplies the fixed word lists and the seeded draws behind DemoNames. Each list is a
 * function-local static built on its first call and returned by reference. pick indexes a list
 * through the generator the object holds by reference, so the order of calls decides what a given
 * seed yields. company joins a place, two brand syllables, a trade and a form, and retries until
 * the name is new to this object. It then draws a bank branch in the same city and an account
 * number, in that order.
 */
#include "demo/DemoNames.h"

namespace {
// Some entries repeat one name as both province and city.
const QList<DemoPlace>& places() {
    static const QList<DemoPlace> list = {
        {"浙江", "杭州"}, {"浙江", "宁波"}, {"浙江", "温州"}, {"浙江", "绍兴"}, {"江苏", "南京"},
        {"江苏", "苏州"}, {"江苏", "无锡"}, {"上海", "上海"}, {"北京", "北京"}, {"天津", "天津"},
        {"广东", "广州"}, {"广东", "深圳"}, {"广东", "东莞"}, {"山东", "济南"}, {"山东", "青岛"},
        {"福建", "厦门"}, {"福建", "福州"}, {"湖北", "武汉"}, {"湖南", "长沙"}, {"四川", "成都"},
        {"河南", "郑州"}, {"安徽", "合肥"}, {"重庆", "重庆"}, {"陕西", "西安"}, {"辽宁", "沈阳"},
    };
    return list;
}

const QStringList& brandSyllables() {
    static const QStringList list = {"华", "信", "恒", "达", "鑫", "泰", "安", "盛", "隆", "宏",
                                     "兴", "昌", "瑞", "德", "丰", "源", "嘉", "和", "远", "通",
                                     "博", "新", "利", "正", "永", "金", "海", "天", "中", "东",
                                     "科", "明", "诚", "百", "汇", "力", "创", "美", "佳", "弘"};
    return list;
}

const QStringList& trades() {
    static const QStringList list = {"机械设备", "电子科技", "贸易",     "建材",     "化工",
                                     "纺织",     "食品",     "物流",     "包装材料", "五金制品",
                                     "塑胶",     "印刷",     "医疗器械", "汽车配件", "家具",
                                     "服饰",     "环保科技", "信息技术", "建筑工程", "农业开发"};
    return list;
}

// "有限公司" fills three of the six slots, so pick returns it for half of the drawn indexes.
const QStringList& companyForms() {
    static const QStringList list = {"有限公司", "有限公司", "有限公司", "股份有限公司", "商行", "经营部"};
    return list;
}

const QStringList& banks() {
    static const QStringList list = {"中国工商银行", "中国农业银行", "中国银行", "中国建设银行", "交通银行",
                                     "招商银行",     "浦发银行",     "中信银行", "兴业银行",     "民生银行",
                                     "光大银行",     "华夏银行",     "平安银行", "邮储银行"};
    return list;
}

const QStringList& branches() {
    static const QStringList list = {"城东支行",   "城西支行",   "高新支行", "开发区支行", "中山路支行",
                                     "解放路支行", "人民路支行", "滨江支行", "新区支行",   "营业部"};
    return list;
}
} // namespace

DemoPlace DemoNames::place() {
    return pick(places());
}

DemoCompany DemoNames::company() {
    // A repeated name throws the whole draw away, place included, and draws again. There are 25
    // places, 1600 syllable pairs, 20 trades and 4 distinct forms, so 3,200,000 names can be
    // drawn.
    for (;;) {
        const DemoPlace where = place();
        const QString brand = pick(brandSyllables()) + pick(brandSyllables());
        const QString name = where.city + brand + pick(trades()) + pick(companyForms());
        if (m_companies.contains(name))
            continue;
        // Recorded before returning so that later calls on this object refuse it. The set belongs
        // to the object, so two DemoNames objects can give the same name.
        m_companies.insert(name);
        // The short name is the city plus the brand, e.g. "杭州恒达". The branch takes the same place,
        // so it sits in the company's city. Its draws and the account's come after the name's, in
        // that order.
        return {name, where.city + brand, where, bankBranch(where), bankAccount()};
    }
}

QString DemoNames::bankBranch(const DemoPlace& where) {
    return pick(banks()) + where.city + pick(branches());
}

// Each of the 19 digits is drawn on its own from 0 to 9, so a leading zero is possible; the result
// stays text.
QString DemoNames::bankAccount() {
    QString digits;
    for (int i = 0; i < 19; ++i)
        digits += QChar(u'0' + m_random.bounded(10));
    return digits;
}

// Static and drawn from no generator, so these lists are the same for every seed.
const QStringList& DemoNames::receiptDescriptions() {
    static const QStringList list = {"收货款",     "收回欠款", "收到预收货款", "销售收入", "利息收入",
                                     "收回备用金", "收到押金", "收到投资款",   "收到退款"};
    return list;
}

const QStringList& DemoNames::paymentDescriptions() {
    static const QStringList list = {"支付货款",   "预付货款",   "支付运费",   "报销差旅费",
                                     "发放工资",   "缴纳增值税", "缴纳社保",   "缴纳住房公积金",
                                     "支付房租",   "支付水电费", "银行手续费", "购买办公用品",
                                     "支付广告费", "支付维修费", "提取备用金", "支付业务招待费"};
    return list;
}

// Each entry is code, name and balance direction, where "借" is debit and "贷" is credit.
const QList<std::tuple<QString, QString, QString>>& DemoNames::subjects() {
    static const QList<std::tuple<QString, QString, QString>> list = {
        {"1001", "库存现金", "借"},     {"1122", "应收账款", "借"},
        {"1123", "预付账款", "借"},     {"1221", "其他应收款", "借"},
        {"2202", "应付账款", "贷"},     {"2203", "预收账款", "贷"},
        {"2211", "应付职工薪酬", "贷"}, {"2221.01", "应交税费-应交增值税", "贷"},
        {"2241", "其他应付款", "贷"},   {"4001", "实收资本", "贷"},
        {"6001", "主营业务收入", "贷"}, {"6601", "销售费用", "借"},
        {"6602", "管理费用", "借"},     {"6603", "财务费用", "借"}};
    return list;
}

// Every code here is one of subjects(). "收货款", "收回欠款" and "支付货款" have no entry, and 1001, 1122 and
// 2202 are never the target.
const QList<std::pair<QString, QString>>& DemoNames::descriptionSubjects() {
    static const QList<std::pair<QString, QString>> list = {
        {"收到预收货款", "2203"},  {"销售收入", "6001"},       {"利息收入", "6603"},
        {"收回备用金", "1221"},    {"收到押金", "2241"},       {"收到投资款", "4001"},
        {"收到退款", "1221"},      {"预付货款", "1123"},       {"支付运费", "6601"},
        {"报销差旅费", "6602"},    {"发放工资", "2211"},       {"缴纳增值税", "2221.01"},
        {"缴纳社保", "2211"},      {"缴纳住房公积金", "2211"}, {"支付房租", "6602"},
        {"支付水电费", "6602"},    {"银行手续费", "6603"},     {"购买办公用品", "6602"},
        {"支付广告费", "6601"},    {"支付维修费", "6602"},     {"提取备用金", "1221"},
        {"支付业务招待费", "6602"}};
    return list;
}
