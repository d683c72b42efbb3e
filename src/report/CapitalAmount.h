// An amount in Chinese financial capitals as banks require it on bills ("壹仟肆佰零玖元伍角").
#pragma once

#include "data/Money.h"

#include <QString>

// Zeros inside a four-digit section are written once as 零; a section's trailing zeros and a
// section that starts with a non-zero digit get none (107,000.53 → 壹拾万柒仟元零伍角叁分);
// 零 follows 元 before 角 when the yuan end in 0, and always stands before 分 when 角 is 0;
// whole amounts end in 整. Zero is 零元整; a negative amount is written with 负 in front.
QString capitalAmount(Money amount);
