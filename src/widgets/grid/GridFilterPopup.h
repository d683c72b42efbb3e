// The value filter of a grid column: a checklist of the column's distinct texts under "全部",
// dropped down from the column header.
#pragma once

#include <QFrame>
#include <QSet>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

class GridFilterPopup : public QFrame {
    Q_OBJECT
public:
    // `texts` in the order to list them; `kept` the texts now shown (all of them when unfiltered).
    GridFilterPopup(const QStringList& texts, const QSet<QString>& kept, QWidget* parent = nullptr);

    // The texts ticked now; every text when "全部" is ticked.
    QSet<QString> keptTexts() const;
    bool keepsAll() const;
    QListWidget* list() const { return m_list; }

signals:
    // The user confirmed: either every value (no filter) or the ticked ones.
    void applied(bool all, const QSet<QString>& keptTexts);

private:
    void itemChanged(QListWidgetItem* item);
    void accept();

    QListWidget* m_list;
    QListWidgetItem* m_all;
    bool m_updating = false;
};
