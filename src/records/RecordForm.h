// The description of an entry dialog: its boxes in Enter order with the field each writes, and
// the rules of its save. A master-data dialog is this description and a few hooks, not code.
#pragma once

#include "data/Refusal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// What the boxes hold, by the boxes' object names.
using FormValues = QHash<QString, QString>;

struct BoxSpec {
    QString objectName; // "anumb"
    QString field;      // "Fnumb"
    QString label;      // "编  码"
    // A drop-down list of these fixed items instead of a text box; it keeps its choice after an add.
    QStringList choices;
    // Most characters the box takes; 0 takes the field's width from the catalog.
    int maxLength = 0;
    bool upperCase = false;
    // Set: the box must not be empty, and this is the message when it is.
    QString requiredMessage;
    // The record's code: written only when adding, and refused with this message when a row with
    // the same value exists.
    QString duplicateMessage;
    // A text box that keeps its text after an add (the next entry usually shares it).
    bool keepAfterAdd = false;
    // Where Enter goes next, by object name ("savbtn" for the save button); empty: the next box.
    std::function<QString(const FormValues&)> enterNext;

    bool isKey() const { return !duplicateMessage.isEmpty(); }
    static BoxSpec of(const QString& objectName, const QString& field, const QString& label) {
        BoxSpec b;
        b.objectName = objectName;
        b.field = field;
        b.label = label;
        return b;
    }
};

struct FormSpec {
    QString caption;     // the dialog's title
    QString pageCaption; // its one page
    QList<BoxSpec> boxes;
    // Checks after the required boxes and before the duplicate search, in their order.
    std::function<Verdict(const FormValues&)> extraChecks;
    // Last changes to the row about to be written (a cash account never holds a bank).
    std::function<void(QVariantMap& row, const FormValues&)> adjustRow;

    const BoxSpec* box(const QString& objectName) const;
};
