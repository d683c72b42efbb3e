// What the screenshot program does to the real windows, as a person would: click a navigation
// item or a button by its text, type into a box by its name, answer the next dialog, and save a
// window's picture. Nothing here knows a window's insides beyond the names it shows.
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;
class TJmain_frm;

class ScreenDriver {
public:
    ScreenDriver(TJmain_frm& main, QString outputFolder);

    // Opens the navigation group of `item` and clicks the item.
    void clickItem(const QString& item);
    // The button in `window` whose text (blanks aside) is `text`; throws when there is none.
    static QAbstractButton& button(const QWidget& window, const QString& text);
    static void click(const QWidget& window, const QString& text);
    // Types `text` into the line edit, spin box or combo box called `name` inside `window`.
    static void type(const QWidget& window, const QString& name, const QString& text);

    // Runs `act` on the next modal dialog once it is on the screen; `act` must close it. Call it
    // before the click that opens the dialog.
    static void onNextDialog(std::function<void(QWidget& dialog)> act);

    // Lets the windows lay themselves out and paint, then saves `window` as NAME.png.
    void save(QWidget& window, const QString& name);
    void saveMain(const QString& name);

    TJmain_frm& main() { return m_main; }

private:
    TJmain_frm& m_main;
    QString m_folder;
};
