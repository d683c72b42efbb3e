// A box's text as the register stores it: trimmed, and an empty box as NULL, never as empty text.
#pragma once

#include <QString>
#include <QVariant>

inline QVariant storedText(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}
