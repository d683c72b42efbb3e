// The base of every list and report child window: a header band with the title, a toolbar of
// large buttons, and the view of the window's dataset. Its grids take the keys of a desktop list
// (Enter or a double-click on a row presses "修改", Insert or Ctrl+N "新增", Delete "删除"), and
// the size it was last given comes back the next time it opens.
#pragma once

#include "widgets/Icons.h"

#include <QKeySequence>
#include <QWidget>

#include <functional>

class QLabel;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class Dataset;
class DataGrid;

class ListWindow : public QWidget {
    Q_OBJECT
public:
    explicit ListWindow(const QString& title, QWidget* parent = nullptr);
    ~ListWindow() override;

    // The size it opens with when not maximized: as it was last left, or a comfortable default.
    QSize sizeHint() const override;
    // Never so small that the toolbar or a few rows are cut off (cascading asks for little).
    QSize minimumSizeHint() const override;

    QToolButton* addButton(const QString& objectName, const QString& text, IconKind icon,
                           const QKeySequence& shortcut = {});
    void addSeparator();
    void setView(QWidget* view);
    // A band of boxes between the toolbar and the view, for what a report is asked for (its day).
    void addBand(QWidget* band);
    // The window's grid over its dataset, with the grid's cursor and the dataset's current row
    // kept in step both ways.
    DataGrid* addGrid(Dataset& dataset, const QString& objectName = QStringLiteral("cxGrid1"));
    // The same grid, for a window that places it itself (inside a group box, above a band).
    DataGrid* makeGrid(Dataset& dataset, const QString& objectName = QStringLiteral("cxGrid1"));

    // Connects a button whose action works on a row: while the dataset is empty it does nothing.
    void onClickWithRows(QToolButton* button, const Dataset& dataset, std::function<void()> action);
    // The standard "退出" button (shortcut Esc) that closes the window.
    QToolButton* addExitButton();
    // Whether a double-click on a row presses "修改" as Enter does (the default).
    void setDoubleClickRevises(bool revises) { m_doubleClickRevises = revises; }

protected:
    // Every time the window becomes the active child window (or, outside the main window's
    // area, the active window).
    virtual void activated() {}
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followSubWindow();
    void connectRowKeys(DataGrid* grid);
    void pressButton(const QString& objectName);

    QLabel* m_header = nullptr;
    QToolBar* m_toolbar = nullptr;
    QVBoxLayout* m_layout = nullptr;
    bool m_doubleClickRevises = true;
    // The size last given to the window outside the maximized state, and the name it is kept by.
    QSize m_normalSize;
    QString m_layoutName;
};
