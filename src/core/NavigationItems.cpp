#include "core/NavigationItems.h"

const QList<NavigationGroup>& NavigationItems::groups() {
    static const QList<NavigationGroup> groups = {
        {QStringLiteral("日常事务"),
         {{QStringLiteral("recbillitem"), QStringLiteral("收款单据"), IconKind::Receipt,
           QStringLiteral("Frecbill")},
          {QStringLiteral("paybillitem"), QStringLiteral("付款单据"), IconKind::Payment,
           QStringLiteral("Fpaybill")},
          {QStringLiteral("recdetitem"), QStringLiteral("收款明细"), IconKind::ReceiptDetail,
           QStringLiteral("Frecdet")},
          {QStringLiteral("paydetitem"), QStringLiteral("付款明细"), IconKind::PaymentDetail,
           QStringLiteral("Fpaydet")},
          {QStringLiteral("accdetitem"), QStringLiteral("日  记  账"), IconKind::Journal,
           QStringLiteral("Faccdet")},
          {QStringLiteral("accbalitem"), QStringLiteral("资金报表"), IconKind::Report,
           QStringLiteral("Faccbal")},
          // The daily report shows the same money as the monthly one, under the same right.
          {QStringLiteral("daybalitem"), QStringLiteral("资金日报表"), IconKind::DailyReport,
           QStringLiteral("Faccbal")},
          {QStringLiteral("bankrecitem"), QStringLiteral("银行对账"), IconKind::BankReconcile,
           QStringLiteral("Fbankrec")},
          {QStringLiteral("chequeitem"), QStringLiteral("支票登记簿"), IconKind::Cheque,
           QStringLiteral("Fcheque")},
          {QStringLiteral("voucheritem"), QStringLiteral("凭证生成"), IconKind::Voucher,
           QStringLiteral("Fvoucher")}}},
        {QStringLiteral("基础资料"),
         {{QStringLiteral("accountitem"), QStringLiteral("账户设置"), IconKind::Account,
           QStringLiteral("Faccount")},
          {QStringLiteral("banbillitem"), QStringLiteral("银行单据"), IconKind::Bank,
           QStringLiteral("Fbanbill")},
          {QStringLiteral("venderitem"), QStringLiteral("供  应  商"), IconKind::Vendor,
           QStringLiteral("Fvender")},
          {QStringLiteral("clientitem"), QStringLiteral("客户档案"), IconKind::Client,
           QStringLiteral("Fclient")},
          {QStringLiteral("descitem"), QStringLiteral("常用摘要"), IconKind::Text, QStringLiteral("Fdesc")},
          // The chart of subjects belongs to whoever hands the vouchers over.
          {QStringLiteral("subjectitem"), QStringLiteral("会计科目"), IconKind::Subject,
           QStringLiteral("Fvoucher")}}},
        {QStringLiteral("系统维护"),
         // The opening balances are shown by the system record, not by a right.
         {{QStringLiteral("sysiniitem"), QStringLiteral("期初余额"), IconKind::Opening, {}},
          {QStringLiteral("setaccitem"), QStringLiteral("月未结账"), IconKind::Close,
           QStringLiteral("Fsetacc")},
          {QStringLiteral("cansetaccitem"), QStringLiteral("撤消结账"), IconKind::Undo,
           QStringLiteral("Fsetacc")},
          // Shown to everyone: the window lists only the bills of the kinds the user may enter.
          {QStringLiteral("billbinitem"), QStringLiteral("回收站"), IconKind::RecycleBin, {}},
          {QStringLiteral("usemanitem"), QStringLiteral("用户管理"), IconKind::Users,
           QStringLiteral("Fuseman")},
          // Who changed what is for whoever may manage the users, as restoring is.
          {QStringLiteral("audititem"), QStringLiteral("操作日志"), IconKind::AuditTrail,
           QStringLiteral("Fuseman")},
          {QStringLiteral("backitem"), QStringLiteral("数据备份"), IconKind::Backup, {}},
          // Replacing the books is for whoever may manage the users.
          {QStringLiteral("restoreitem"), QStringLiteral("数据恢复"), IconKind::Restore,
           QStringLiteral("Fuseman")},
          {QStringLiteral("compitem"), QStringLiteral("数据压缩"), IconKind::Compact, {}},
          {QStringLiteral("regitem"), QStringLiteral("软件注册"), IconKind::Register, {}}}},
    };
    return groups;
}

bool NavigationItems::contains(const QString& name) {
    for (const NavigationGroup& g : groups())
        for (const NavigationItem& i : g.items)
            if (i.name == name)
                return true;
    return false;
}
