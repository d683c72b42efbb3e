// What the designer shows for a text item while there are no data to show: the literal text as
// it prints, and each field or expression as a short readable placeholder between 「 and 」, a
// field by its caption ("[付款单.Fcred]" as 「金额」) and a call by its name and arguments
// ("{CapitalAmount([付款单.Fcred])}" as 「CapitalAmount(金额)」).
#pragma once

#include "report/Expression.h"

#include <functional>

// The caption a field shows under; the empty text when none is known (the field's name is shown).
using FieldCaption = std::function<QString(const QString& dataset, const QString& field)>;

namespace ExpressionPlaceholder {

inline constexpr QChar Open = u'「';
inline constexpr QChar Close = u'」';

// One expression, marks included.
QString of(const ExprPtr& expression, const FieldCaption& caption);
// A whole text item; throws ExpressionError when the text does not parse.
QString ofText(const QString& itemText, const FieldCaption& caption);

} // namespace ExpressionPlaceholder
