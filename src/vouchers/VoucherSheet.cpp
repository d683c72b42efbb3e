/*
 * Turns vouchers into a MemoryDataSource with one row per voucher line. Each row repeats its
 * voucher's date, word, number, attachment count, reference and totals beside the line's own
 * summary, subject, amounts and auxiliary text, together with the maker. fileColumns names the
 * first eleven fields of rows, in the same order.
 */
#include "vouchers/VoucherSheet.h"

namespace {
// The name is read as Latin-1 and the caption as UTF-8, so ASCII field names can sit beside
// Chinese captions written as literals.
FieldDef field(const char* name, const char* caption, FieldKind kind) {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    return f;
}
} // namespace

QStringList VoucherSheet::fileColumns() {
    return {QStringLiteral("Fdate"),      QStringLiteral("Fword"),    QStringLiteral("Fnumber"),
            QStringLiteral("Fattach"),    QStringLiteral("Fsummary"), QStringLiteral("Fcode"),
            QStringLiteral("Fname"),      QStringLiteral("Fdebit"),   QStringLiteral("Fcredit"),
            QStringLiteral("Fauxiliary"), QStringLiteral("Fmaker")};
}

// The sixteen values given to addRow follow the sixteen fields in order, so a field added here
// needs its value at the same position below.
MemoryDataSource VoucherSheet::rows(const QList<Voucher>& vouchers, const QString& maker) {
    MemoryDataSource source(
        {field("Fdate", "日期", FieldKind::Date), field("Fword", "凭证字", FieldKind::Text),
         field("Fnumber", "凭证号", FieldKind::Integer), field("Fattach", "附单据数", FieldKind::Integer),
         field("Fsummary", "摘要", FieldKind::Text), field("Fcode", "科目代码", FieldKind::Text),
         field("Fname", "科目名称", FieldKind::Text), field("Fdebit", "借方金额", FieldKind::Money),
         field("Fcredit", "贷方金额", FieldKind::Money), field("Fauxiliary", "辅助核算", FieldKind::Text),
         field("Fmaker", "制单人", FieldKind::Text), field("Fvoucher", "凭证", FieldKind::Text),
         field("Fdebittotal", "借方合计", FieldKind::Money),
         field("Fcredittotal", "贷方合计", FieldKind::Money), field("Fdebitform", "借方", FieldKind::Money),
         field("Fcreditform", "贷方", FieldKind::Money)});
    // The form leaves the other side of a line blank, as a voucher is written by hand.
    const auto blankWhenZero = [](Money m) { return m.isZero() ? QVariant() : QVariant::fromValue(m); };
    // Number and attachments are widened to qint64 for the Integer fields. Fdebit and Fcredit keep
    // zero amounts, while the two form fields blank them. For example, a line debiting 100 gives
    // Fdebit 100, Fcredit 0, Fdebitform 100 and an empty Fcreditform.
    for (const Voucher& v : vouchers)
        for (const VoucherLine& line : v.lines)
            source.addRow({v.date, v.word, qint64(v.number), qint64(v.attachments), line.summary, line.code,
                           line.name, QVariant::fromValue(line.debit), QVariant::fromValue(line.credit),
                           line.auxiliary, maker, v.reference(), QVariant::fromValue(v.debitTotal()),
                           QVariant::fromValue(v.creditTotal()), blankWhenZero(line.debit),
                           blankWhenZero(line.credit)});
    // Row 0 becomes current when there is any row; with no vouchers, or vouchers without lines,
    // the current row is -1.
    source.setCurrentRow(source.reportRowCount() > 0 ? 0 : -1);
    return source;
}
