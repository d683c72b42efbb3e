// Why a save or an action was refused: the message to show and the control to focus (by its
// object name; empty when the focus stays where it is).
#pragma once

#include <QString>

#include <optional>

struct Refusal {
    QString message;
    QString focus;
};

using Verdict = std::optional<Refusal>;
