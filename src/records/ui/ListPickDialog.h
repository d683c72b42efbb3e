// The base of the list picks: a grid over the dataset the caller prepared, filling the dialog,
// a filter box above it that narrows the rows to those whose shown text contains what is typed,
// and a status bar that says how to pick. Enter or a double-click picks the current row, which
// the subclass turns into its result; Esc or the close box picks nothing.
#pragma once

#include "records/RecordList.h"

#include <QDialog>

#include <optional>

class Dataset;
class DataGrid;
class QLineEdit;

struct ListPickLayout {
    QString caption{};
    QList<ListColumn> columns{};
    bool rowIndicator = false;
    bool grouping = false;        // whether any column may be used for grouping
    bool closesWhenEmpty = false; // a pick on an empty list closes with nothing picked
    bool sizeable = false;        // otherwise the border is fixed
};

class ListPickDialog : public QDialog {
    Q_OBJECT
public:
    ListPickDialog(const ListPickLayout& described, Dataset& listed, QWidget* parent);

    DataGrid* grid() const { return m_grid; }
    QLineEdit* filterBox() const { return m_filter; }
    Dataset& listed() const { return m_listed; }

    // Shows the dialog modally, centred on the desktop, with the keyboard in the filter box.
    int exec() override;

protected:
    // Takes the result from the current row of the listed dataset.
    virtual void take(const Dataset& listed) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();

    ListPickLayout m_described;
    Dataset& m_listed;
    QLineEdit* m_filter = nullptr;
    DataGrid* m_grid = nullptr;
};

// A list pick whose result is a value made from the picked row by `Result::fromRow`; nothing
// until a row is picked.
template <typename R> class ListPickOf : public ListPickDialog {
public:
    using Result = R;
    using ListPickDialog::ListPickDialog;

    const std::optional<R>& picked() const { return m_picked; }

protected:
    void take(const Dataset& listed) override { m_picked = R::fromRow(listed); }

private:
    std::optional<R> m_picked;
};
