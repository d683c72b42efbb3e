// The list window of a described table: it owns its dataset, builds the toolbar and grid from the
// description, opens its entry dialog, deletes after the checks and the question, exports, and
// previews and prints through `rep` with its template. The list classes of the program are thin
// subclasses that name the description, make their entry dialog and connect their own buttons.
#pragma once

#include "data/EntryMode.h"
#include "records/RecordList.h"
#include "report/DatasetRegistration.h"
#include "widgets/ListWindow.h"

#include <memory>

struct AppContext;
class Dataset;
class DataGrid;
class QDialog;
class QGroupBox;
class QToolButton;

class RecordListWindow : public ListWindow {
    Q_OBJECT
public:
    RecordListWindow(RecordList described, AppContext& context, QWidget* parent);
    ~RecordListWindow() override;

    Dataset& records() const { return *m_records; }
    DataGrid* grid() const { return m_grid; }
    // The group box around the grid; null when the description has none.
    QGroupBox* gridBox() const { return m_gridBox; }
    const RecordList& described() const { return m_described; }
    AppContext& context() const { return m_context; }

protected:
    // The entry dialog of this list, over records(); only lists with "新增" or "修改" make one.
    virtual std::unique_ptr<QDialog> createEntry(EntryMode mode);
    // "查询" (F12): asks what to list and lists it; only lists with "查询" override it.
    virtual void query() {}
    // "设计" on the current record; only lists with "设计" override it.
    virtual void design() {}
    void activated() override;
    // A button of the window's own (ListButton::own), to connect; null for an unknown name.
    QToolButton* ownButton(const QString& objectName) const;

private:
    void addAction(const ListButton& button);
    void placeGrid();
    void openEntry(EntryMode mode);
    void deleteCurrent();
    QString templatePath() const;

    RecordList m_described;
    AppContext& m_context;
    std::unique_ptr<Dataset> m_records;
    // Ends before the dataset goes, so `rep` never reads a closed window's rows.
    DatasetRegistration m_reportRegistration;
    DataGrid* m_grid = nullptr;
    QGroupBox* m_gridBox = nullptr;
};
