// One adapter per kind of box: how the entry dialog makes a box of that kind, reads what it holds,
// fills it from a stored value, clears it after an add and follows its changes.
#pragma once

#include "records/RecordForm.h"

#include <QVariant>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// What making a box needs besides its description.
struct BoxMaking {
    QWidget* parent = nullptr;
    int fieldWidth = 0; // the field's width in the catalog; 0 without one
    bool fixed = false; // the record's code while revising: it shows, and cannot be typed over
    // The new text of a picked box, asked when its button is pressed.
    std::function<std::optional<QString>(const QString& current)> pick{};
};

class BoxAdapter {
public:
    virtual ~BoxAdapter() = default;
    virtual QWidget* make(const FormBox& described, const BoxMaking& making) const = 0;
    // What the box holds as the save reads it.
    virtual QString read(const QWidget* box) const = 0;
    // A null value leaves the box empty.
    virtual void fill(QWidget* box, const QVariant& value) const = 0;
    // After an add, for the next record.
    virtual void clear(QWidget* box, const FormBox& described) const = 0;
    // Calls `changed` whenever what the box holds changes.
    virtual void onChange(QWidget* box, const std::function<void()>& changed) const = 0;
    // Whether the focus may start there: enabled, and not only showing.
    virtual bool takesInput(const QWidget* box) const;
};

const BoxAdapter& boxAdapter(BoxKind kind);
