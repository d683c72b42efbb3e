// The closing reversal dialog ("撤消结账").
#pragma once

#include "period/ui/PeriodDialog.h"

class TJcansetacc_frm : public PeriodDialog {
    Q_OBJECT
public:
    explicit TJcansetacc_frm(AppContext& context, QWidget* parent = nullptr);
};
