// "数据恢复": the automatic backups in their folder, newest first with their reason and size; the
// folder itself, changed here or set back to the one beside the database; and the choice of a
// copy, or of any other backup file, to put in place of the books. The dialog only chooses; the
// restore itself follows once it has closed.
#pragma once

#include "widgets/EntryDialog.h"

class QLineEdit;
class QTableWidget;
class TJdm;

class TJrestore_frm : public EntryDialog {
    Q_OBJECT
public:
    TJrestore_frm(TJdm& jdm, Prompt& prompt, QString databasePath, QWidget* parent);

    // The backup file chosen; empty when the dialog was closed without a choice.
    QString chosen() const { return m_chosen; }

private:
    QString folder() const;
    void fill();
    void changeFolder();
    void useDefaultFolder();
    void chooseListed();
    void chooseOther();

    TJdm& m_jdm;
    Prompt& m_prompt;
    QString m_databasePath;
    QLineEdit* m_folder = nullptr;
    QTableWidget* m_copies = nullptr;
    QString m_chosen;
};
