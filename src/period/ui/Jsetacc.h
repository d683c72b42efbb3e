// The month-end closing dialog ("月未结账").
#pragma once

#include "period/ui/PeriodDialog.h"

class TJsetacc_frm : public PeriodDialog {
    Q_OBJECT
public:
    explicit TJsetacc_frm(AppContext& context, QWidget* parent = nullptr);
};
