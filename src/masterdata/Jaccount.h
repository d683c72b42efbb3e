// The accounts list: the organization's cash box and bank accounts.
#pragma once

#include "data/EntryMode.h"
#include "widgets/ListWindow.h"

#include <memory>

class Dataset;
class Prompt;
class TJdm;

class TJaccount_frm : public ListWindow {
    Q_OBJECT
public:
    TJaccount_frm(TJdm& jdm, Prompt& prompt, QWidget* parent = nullptr);
    ~TJaccount_frm() override;
    Dataset& accounts() const { return *m_accounts; }

private:
    void openEntry(EntryMode mode);
    void deleteCurrent();

    TJdm& m_jdm;
    Prompt& m_prompt;
    std::unique_ptr<Dataset> m_accounts;
};
