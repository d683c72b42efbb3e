// The mapping of a statement file the program does not recognise ("指定对账单各列"): its first
// rows in a grid, the header row picked there, a field for each column from a drop-down, how the
// amount gives its direction, and a live preview of the first lines read; "保存" keeps the mapping
// under a name, by which the import then reads the file.
#pragma once

#include "reconcile/StatementProfile.h"

#include <QDialog>

#include <optional>

struct AppContext;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;

class StatementMappingDialog : public QDialog {
    Q_OBJECT
public:
    // The rows shown and mapped: the first ShownRows of the file.
    static constexpr int ShownRows = 20;

    StatementMappingDialog(AppContext& context, const QList<QStringList>& rows, QWidget* parent);

    // The mapping as the boxes give it now, and why it cannot be used where one field is picked
    // for two columns.
    StatementProfile profile(QString* problem = nullptr) const;
    // The name saved under, once "保存" succeeded.
    const QString& savedName() const { return m_savedName; }

private:
    void pickHeaderRow(int row);
    void refreshPreview();
    void save();

    AppContext& m_context;
    QList<QStringList> m_rows;
    QTableWidget* m_grid = nullptr;
    QSpinBox* m_headerRow = nullptr;
    QFormLayout* m_columnsForm = nullptr;
    QList<QComboBox*> m_fields; // one per column of the header row
    QComboBox* m_style = nullptr;
    QLineEdit* m_outWord = nullptr;
    QLineEdit* m_inWord = nullptr;
    QLineEdit* m_dateFormat = nullptr;
    QLineEdit* m_name = nullptr;
    QListWidget* m_preview = nullptr;
    QString m_savedName;
};

namespace StatementMapping {
// For the import when no known layout finds the header of a file: lets the cashier map its
// columns and save the mapping; the name it was saved under, nothing when cancelled.
std::optional<QString> mapByHand(AppContext& context, const QList<QStringList>& rows, QWidget* parent);
} // namespace StatementMapping
