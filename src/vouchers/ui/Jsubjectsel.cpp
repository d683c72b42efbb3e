/*
 * The subject pick. SubjectChoices turns the trigger and the typed text into a query, which is run
 * on a fresh dataset. Either a code is taken straight from the result, or TJsubjectsel_frm is
 * shown over that dataset. The dialog reads its chosen row back through PickedSubject::fromRow as
 * the row's Fcode.
 */
#include "vouchers/ui/Jsubjectsel.h"

#include "data/Dataset.h"
#include "data/Jdm.h"
#include "vouchers/SubjectChoices.h"
#include "widgets/AppContext.h"

PickedSubject PickedSubject::fromRow(const Dataset& subjects) {
    return {subjects.currentValue(QStringLiteral("Fcode")).toString()};
}

TJsubjectsel_frm::TJsubjectsel_frm(Dataset& listed, QWidget* parent)
    : ListPickOf(ListPickLayout{.caption = QStringLiteral("科目选择"),
                                .columns = {{QStringLiteral("Fcode"), 110},
                                            {QStringLiteral("Fname"), 260},
                                            {QStringLiteral("Fdirection"), 50}},
                                .rowIndicator = true,
                                .sizeable = true},
                 listed, parent) {
    setObjectName(QStringLiteral("Jsubjectsel_frm"));
}

std::optional<QString> pickSubject(AppContext& context, LookupTrigger trigger, const QString& text,
                                   QWidget* parent) {
    // With no query there is nothing to look up, and the box keeps its text.
    const std::optional<SubjectChoiceQuery> query = SubjectChoices::query(trigger, text);
    if (!query)
        return std::nullopt;
    // The dataset is owned here and lives until the function returns, as long as the dialog that
    // is given it by reference.
    const std::unique_ptr<Dataset> listed = context.jdm.makeDataset(query->dataset);
    listed->setStatement(query->sql, query->params);
    listed->open();
    if (trigger == LookupTrigger::FocusLeft) {
        if (listed->rowCount() == 0)
            return std::nullopt;
        // The exact code comes first: typed in full, it is taken as it is.
        const QString first = listed->value(0, QStringLiteral("Fcode")).toString();
        // When focus leaves the box, a single match or an exact first code is taken without
        // showing the dialog. For example, typing " 1002 " with rows 1002 and 100201 returns 1002.
        if (listed->rowCount() == 1 || first == text.trimmed())
            return first;
    }
    // Otherwise, for the button or for several matches with no exact one, the dialog is shown;
    // closing it without a pick returns nothing.
    TJsubjectsel_frm dialog(*listed, parent);
    dialog.exec();
    if (!dialog.picked())
        return std::nullopt;
    return dialog.picked()->code;
}
