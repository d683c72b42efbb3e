// The subjects a bill's 对方科目 box offers: the leaf subjects of the chart (the only ones a
// voucher line may name), or, while the book keeps no chart, the codes bills already name. Those
// the bills name most come first, so the cashier's usual subjects stand at the top; a code typed
// in full comes before the longer codes it begins.
#pragma once

#include "data/LookupTrigger.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The rows of the pick: a statement over the chart's dataset ("Tsubject") with its values.
struct SubjectChoiceQuery {
    QString dataset;
    QString sql;
    QVariantList params;
};

namespace SubjectChoices {
// The subjects whose code begins with `text` or whose name holds it; every one for an empty box
// asked by its button, nothing to look up when the focus leaves an empty box.
std::optional<SubjectChoiceQuery> query(LookupTrigger trigger, const QString& text);
} // namespace SubjectChoices
