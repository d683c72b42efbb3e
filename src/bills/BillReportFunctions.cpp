/*
 * Registers the bill writings as report functions. Each date function takes one date argument and
 * gives an empty text when none is read. Each amount function takes one money argument.
 * OneOfAmount takes a currency sign, an amount and a position counted from the right. Each entry
 * pairs a name, a function group, the parameter names shown, a description and a callable that
 * converts its arguments before calling the plain function.
 */
#include "bills/BillReportFunctions.h"

#include "bills/BillFunctions.h"
#include "report/FunctionTable.h"
#include "report/ReportValue.h"

namespace {

const QString BillDate = QStringLiteral("票据日期");
const QString BillAmount = QStringLiteral("票据金额");

void addDateFunction(FunctionTable& table, const QString& name, const QString& description,
                     QString (*f)(QDate)) {
    // The parameter name shown in the table is the same text passed to FunctionArgs when the
    // argument is read, so both name it alike.
    table.add({name, FunctionGroup::Date, BillDate, description, 1, 1, false,
               [f](const QVariantList& args, const FunctionContext&) {
                   const auto d = FunctionArgs::date(args, 0, BillDate);
                   // When FunctionArgs yields no date, the result is an empty text and f is not
                   // called.
                   return QVariant(d ? f(*d) : QString());
               }});
}

void addAmountFunction(FunctionTable& table, const QString& name, const QString& description,
                       QString (*f)(Money)) {
    table.add({name, FunctionGroup::Text, BillAmount, description, 1, 1, false,
               [f](const QVariantList& args, const FunctionContext&) {
                   return QVariant(f(FunctionArgs::money(args, 0, BillAmount)));
               }});
}

} // namespace

void registerBillFunctions(FunctionTable& table) {
    addDateFunction(table, QStringLiteral("YearOfbill"), QStringLiteral("取得票据日期中的年（大写）。"),
                    yearOfBill);
    addDateFunction(table, QStringLiteral("MonthOfbill"), QStringLiteral("取得票据日期中的月（大写）。"),
                    monthOfBill);
    addDateFunction(table, QStringLiteral("DayOfbill"), QStringLiteral("取得票据日期中的日（大写）。"),
                    dayOfBill);
    addDateFunction(table, QStringLiteral("DateOfbill"), QStringLiteral("返回票据日期（大写）。"),
                    dateOfBill);
    addAmountFunction(table, QStringLiteral("AmountOfBill"), QStringLiteral("显示去掉小数点后的票据金额！"),
                      amountOfBill);
    addAmountFunction(table, QStringLiteral("ENAmountOfBill"), QStringLiteral("显示票据金额的英文金额！"),
                      enAmountOfBill);
    table.add({QStringLiteral("OneOfAmount"), FunctionGroup::Text,
               QStringLiteral("货币符号,票据金额,倒数第几位"),
               QStringLiteral("取票据金额的倒数第几位不包括小数点！"), 3, 3, false,
               [](const QVariantList& args, const FunctionContext&) {
                   // The sign is taken as text whatever its type. The position is read as an
                   // integer, so a value below 1 reaches oneOfAmount and gives an empty text.
                   return QVariant(oneOfAmount(ReportValue::toText(args.value(0)),
                                               FunctionArgs::money(args, 1, BillAmount),
                                               FunctionArgs::integer(args, 2, QStringLiteral("倒数第几位"))));
               }});
}
