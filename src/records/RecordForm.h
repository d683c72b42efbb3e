// The description of an entry dialog: its boxes in Enter order with the field each writes, and
// the rules of its save. A master-data dialog is this description and a few hooks, not code.
#pragma once

#include "data/EntryMode.h"
#include "data/Refusal.h"
#include "data/SeatLocks.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class Dataset;

// What the boxes hold, by the boxes' object names. A check box reads "1" when checked and empty
// when not.
using FormValues = QHash<QString, QString>;

// What a box of the dialog is; each kind has its own widget and its own way of being read, filled
// and cleared.
enum class BoxKind {
    Text,
    // A lookup box: a text box with an ellipsis button (F12 presses it), which the dialog's class
    // wires to its pick.
    Lookup,
    // Shows what a lookup put there; nobody types into it.
    ReadOnly,
    // Cannot be typed into; its ellipsis button (F12 in the box presses it) asks the dialog for
    // its text (a file, say).
    Picked,
    // An amount over a money field: typed as a cashier types amounts ("1,234.50"), 0 when the
    // dialog opens and again after an add. The save reads its text.
    Amount,
    // A drop-down list of `choices`, which may be none (its items come from the stored rows); it
    // keeps its choice after an add.
    DropDown,
    // A check box over a yes/no field; the label is its own text.
    CheckBox,
};

struct FormBox {
    QString objectName{}; // "anumb"
    QString field{};      // "Fnumb"
    QString label{};      // "编  码"
    BoxKind kind = BoxKind::Text;
    QStringList choices{}; // the fixed items of a drop-down
    // Most characters the box takes; 0 takes the field's width from the catalog.
    int maxLength = 0;
    bool upperCase = false;
    // Set: the box must not be empty, and this is the message when it is.
    QString requiredMessage{};
    // The record's code: written only when adding (so read-only while revising), and refused with
    // this message when a row with the same value exists.
    QString duplicateMessage{};
    // A text box that keeps its text after an add (the next entry usually shares it).
    bool keepAfterAdd = false;
    // Set: the box applies only while this holds, and is disabled otherwise (the bank boxes of a
    // cash account). What it holds is still read; the save's hooks decide what is written.
    std::function<bool(const FormValues&)> appliesWhen{};
    // The box stands on the previous box's line, under that box's label.
    bool besidePrevious = false;
    // Where Enter goes next, by object name ("savbtn" for the save button); empty: the next box.
    std::function<QString(const FormValues&)> enterNext{};

    bool isKey() const { return !duplicateMessage.isEmpty(); }
    // A text box for a field; required, with its message, when one is given.
    static FormBox of(const QString& objectName, const QString& field, const QString& label,
                      const QString& requiredMessage = {}) {
        FormBox b;
        b.objectName = objectName;
        b.field = field;
        b.label = label;
        b.requiredMessage = requiredMessage;
        return b;
    }
    // The record's code: required, and unique among the records when adding.
    static FormBox code(const QString& objectName, const QString& field, const QString& label,
                        const QString& requiredMessage, const QString& duplicateMessage) {
        FormBox b = of(objectName, field, label, requiredMessage);
        b.duplicateMessage = duplicateMessage;
        return b;
    }
};

struct RecordForm {
    QString caption;     // the dialog's title
    QString pageCaption; // its one page
    QList<FormBox> boxes;
    QString cancelButton = QStringLiteral("cancelbtn"); // the object name of "取消"
    // Enter moves from box to box and on to the save button; false leaves Enter to the boxes.
    bool enterChain = true;
    // Checks after the required boxes and before the duplicate search, in their order.
    std::function<Verdict(const FormValues&)> extraChecks;
    // Checks against the stored records, after the duplicate search; `records` is positioned on
    // the record being revised.
    std::function<Verdict(const Dataset& records, EntryMode, const FormValues&)> recordChecks;
    // Last changes to the row about to be written (a cash account never holds a bank).
    std::function<void(QVariantMap& row, EntryMode, const FormValues&)> adjustRow;
    // The lock the write holds until it commits, for records that work on the books as a whole
    // rewrites (the opening balances, which starting the books dates).
    std::optional<SeatLock> seatLock;

    const FormBox* box(const QString& objectName) const;
};
