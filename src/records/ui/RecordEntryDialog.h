// The entry dialog of a described master-data record: its boxes laid out from the description,
// widths and lengths from the field catalog, the Enter chain, and the one save rule. The dialog
// classes of the program are thin subclasses that name the description.
#pragma once

#include "records/RecordForm.h"
#include "widgets/EntryDialog.h"

class Dataset;
class QPushButton;

class RecordEntryDialog : public EntryDialog {
    Q_OBJECT
public:
    // Works on `records`, the dataset of the list that opens it, so a saved row shows there at once.
    RecordEntryDialog(FormSpec form, Dataset& records, EntryMode mode, Prompt& prompt, QWidget* parent);

    FormValues values() const;
    const FormSpec& form() const { return m_form; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeBox(const BoxSpec& box);
    void fillFromCurrentRow();
    void chainEnter(QPushButton* save);
    void save();
    void clearAfterAdd();

    FormSpec m_form;
    Dataset& m_records;
    EntryMode m_mode;
    QList<QWidget*> m_boxes; // in the form's order
};
