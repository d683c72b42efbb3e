// The subject pick of a bill's 对方科目 box: the subjects SubjectChoices offers, by code and name,
// with how many bills name each. pickSubject runs the box's lookup as the other boxes of the bill
// entry run theirs: the button shows the pick; leaving the box takes a code typed in full or the
// one subject found without showing it, and shows it over several.
#pragma once

#include "data/LookupTrigger.h"
#include "records/ui/ListPickDialog.h"

struct AppContext;

struct PickedSubject {
    QString code;
    static PickedSubject fromRow(const Dataset& subjects);
};

class TJsubjectsel_frm : public ListPickOf<PickedSubject> {
    Q_OBJECT
public:
    explicit TJsubjectsel_frm(Dataset& listed, QWidget* parent = nullptr);
};

// The code that replaces the box's text, or nothing when the text stays as typed (the pick was
// cancelled, nothing was found, or the focus left an empty box).
std::optional<QString> pickSubject(AppContext& context, LookupTrigger trigger, const QString& text,
                                   QWidget* parent);
