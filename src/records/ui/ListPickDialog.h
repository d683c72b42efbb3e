// The base of the list picks: a grid over the dataset the caller prepared, filling the dialog,
// and a status bar that says how to pick. Enter or a double-click picks the current row, which
// the subclass turns into its result; Esc or the close box picks nothing.
#pragma once

#include "records/RecordList.h"

#include <QDialog>

class Dataset;
class DataGrid;

struct ListPickSpec {
    QString caption;
    QList<ColumnSpec> columns;
    bool rowIndicator = false;
    bool grouping = false;        // whether any column may be used for grouping
    bool closesWhenEmpty = false; // a pick on an empty list closes with nothing picked
    bool sizeable = false;        // otherwise the border is fixed
};

class ListPickDialog : public QDialog {
    Q_OBJECT
public:
    ListPickDialog(const ListPickSpec& spec, Dataset& listed, QWidget* parent);

    DataGrid* grid() const { return m_grid; }
    Dataset& listed() const { return m_listed; }

    // Shows the dialog modally, centred on the desktop.
    int exec() override;

protected:
    // Takes the result from the current row of the listed dataset.
    virtual void take(const Dataset& listed) = 0;

private:
    void pick();

    ListPickSpec m_spec;
    Dataset& m_listed;
    DataGrid* m_grid = nullptr;
};
