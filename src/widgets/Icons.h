// The program's toolbar and navigation icons, drawn in code so they stay crisp on the dark skin.
// Every navigation item has a picture of its own.
#pragma once

#include <QIcon>

enum class IconKind {
    Add,
    Edit,
    Delete,
    Query,
    Export,
    Preview,
    Print,
    Design,
    Exit,
    Password,
    Home,
    Mail,
    Chat,
    Receipt,
    Payment,
    Detail,
    ReceiptDetail,
    PaymentDetail,
    Journal,
    Report,
    DailyReport,
    BankReconcile,
    Cheque,
    Voucher,
    Subject,
    Account,
    Bank,
    Vendor,
    Client,
    Text,
    Opening,
    Start,
    Close,
    Undo,
    Users,
    AuditTrail,
    Backup,
    Restore,
    RecycleBin,
    Compact,
    Register,
    Login,
    // A bank form of the payment list's strip, and the one chosen for printing.
    Form,
    FormChosen
};

QIcon makeIcon(IconKind kind);
