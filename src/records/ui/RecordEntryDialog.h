// The entry dialog of a described master-data record: its boxes laid out from the description,
// widths and lengths from the field catalog, the Enter chain, and the one save rule. The dialog
// classes of the program are thin subclasses that name the description.
#pragma once

#include "records/RecordForm.h"
#include "widgets/EntryDialog.h"

#include <optional>

class Dataset;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPixmap;
class QPushButton;

class RecordEntryDialog : public EntryDialog {
    Q_OBJECT
public:
    // Works on `records`, the dataset of the list that opens it, so a saved row shows there at once.
    RecordEntryDialog(RecordForm form, Dataset& records, EntryMode mode, Prompt& prompt, QWidget* parent);

    FormValues values() const;
    const RecordForm& form() const { return m_form; }
    EntryMode mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    // After a successful save: a revision closes the dialog, an addition clears the boxes for the
    // next record.
    virtual void saved();
    void clearAfterAdd();
    // A picture to the left of the boxes.
    void setPicture(const QPixmap& picture);
    // The new text of a picked box, asked when its button is pressed; nothing keeps the text.
    virtual std::optional<QString> pick(const FormBox& box, const QString& current);

private:
    QWidget* makeBox(const FormBox& box);
    void placeBox(const FormBox& described, QWidget* box);
    void fillFromCurrentRow();
    void chainEnter(QPushButton* save);
    void followApplicability();
    void updateApplicability();
    void save();
    QWidget* firstEditableBox() const;

    RecordForm m_form;
    Dataset& m_records;
    EntryMode m_mode;
    QList<QWidget*> m_boxes; // in the form's order
    QHash<QWidget*, QLabel*> m_labels;
    QLabel* m_picture = nullptr;
    QHBoxLayout* m_line = nullptr; // the line the last labelled box stands on
    QGridLayout* m_checks = nullptr;
};
