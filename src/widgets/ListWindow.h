// The base of every list and report child window: a header band with the title, a toolbar of
// large buttons, and the view of the window's dataset.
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

    QToolButton* addButton(const QString& objectName, const QString& text, IconKind icon,
                           const QKeySequence& shortcut = {});
    void addSeparator();
    void setView(QWidget* view);
    // The window's grid over its dataset, with the grid's cursor and the dataset's current row
    // kept in step both ways.
    DataGrid* addGrid(Dataset& dataset, const QString& objectName = QStringLiteral("cxGrid1"));
    // The same grid, for a window that places it itself (inside a group box, above a band).
    DataGrid* makeGrid(Dataset& dataset, const QString& objectName = QStringLiteral("cxGrid1"));

    // Connects a button whose action works on a row: while the dataset is empty it does nothing.
    void onClickWithRows(QToolButton* button, const Dataset& dataset, std::function<void()> action);
    // The standard "退出" button (shortcut Esc) that closes the window.
    QToolButton* addExitButton();

protected:
    // Every time the window becomes the active child window (or, outside the main window's
    // area, the active window).
    virtual void activated() {}
    bool event(QEvent* event) override;

private:
    void followSubWindow();

    QLabel* m_header = nullptr;
    QToolBar* m_toolbar = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
