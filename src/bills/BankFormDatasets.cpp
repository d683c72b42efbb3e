#include "bills/BankFormDatasets.h"

#include "report/ReportComponent.h"

BankFormDatasets::BankFormDatasets(ReportComponent& billRep, ReportDataSource* account,
                                   ReportDataSource* payment)
    : m_account(billRep.registerDataset(Account, account))
    , m_payment(billRep.registerDataset(Payment, payment)) {}
