// The datasets a bank-form template sees besides the organization profile ("单位信息", registered
// at sign-in): the paying account with the chosen template ("付款账户") and the payment ("付款单").
// They are registered with `BillRep` only while an action runs, so the windows that design and
// print bank forms never leave their rows to one another.
#pragma once

#include "report/DatasetRegistration.h"

#include <QString>

class ReportComponent;
class ReportDataSource;

class BankFormDatasets {
public:
    static inline const QString Account = QStringLiteral("付款账户");
    static inline const QString Payment = QStringLiteral("付款单");

    BankFormDatasets(ReportComponent& billRep, ReportDataSource* account, ReportDataSource* payment);

private:
    DatasetRegistration m_account;
    DatasetRegistration m_payment;
};
