// The base of every modal entry, query and sign-in dialog: fixed size, centred, one captioned
// page, the Enter chain from box to box and on to the main button, and the display of a refusal.
#pragma once

#include "data/EntryMode.h"
#include "data/Refusal.h"
#include "widgets/Icons.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QFontMetrics;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QHBoxLayout;
class Prompt;

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    EntryDialog(const QString& caption, const QString& pageCaption, Prompt& prompt, QWidget* parent);

    // The page the dialog's boxes are laid out on.
    QWidget* page() const { return m_page; }
    // Lays the page out as a picture on the left and the boxes on the right, one a line under
    // its label, which names the box for the keyboard and screen readers.
    struct LabelledBox {
        QString label;
        QWidget* box;
        // What follows the box on its line: the second box of a range after its joining word
        // ("至"), which names it; or, without a word, a box that goes with the first (an
        // account's name) across the rest of the line.
        QWidget* second = nullptr;
        QString joiner = {};
        // A box alone on a page with ranges may take its line's whole width.
        bool wholeLine = false;
    };
    struct BoxColumns {
        int boxWidth = 0;    // the least width of the first boxes
        int secondWidth = 0; // and of the second boxes of ranges
        int spacing = 12;    // between the columns
        // The second boxes take the room the dialog has over.
        bool secondStretches = false;
    };
    void layOutBoxes(IconKind picture, const QList<LabelledBox>& boxes, int boxWidth);
    // Without a picture when `picture` is empty.
    void layOutBoxes(std::optional<IconKind> picture, const QList<LabelledBox>& boxes,
                     const BoxColumns& columns);
    QPushButton* addButton(const QString& objectName, const QString& text);

    // Enter in a box moves the focus to the next one; from the last to `finalButton`.
    void setEnterChain(const QList<QWidget*>& chain);
    // A box whose next stop depends on what was entered.
    void setEnterNext(QWidget* from, std::function<QWidget*()> next);

    // Shows a refusal and focuses its box; returns true when there was none.
    bool check(const Verdict& verdict);
    Prompt& prompt() const { return m_prompt; }

    // Shows the dialog modally, with its size fixed and centred on the desktop.
    int exec() override;

    // Puts a text into a box showing its start, as a long name is read, not its end.
    static void setBoxText(QLineEdit* box, const QString& text);
    // The width of a text box for a field of so many characters: a code or a number in digits, a
    // longer text (a bank's full name) in Chinese characters, within what a dialog can hold.
    static int textBoxWidth(const QFontMetrics& metrics, int characters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* nextTakingInput(QWidget* from) const;

    Prompt& m_prompt;
    QTabWidget* m_pages = nullptr;
    QWidget* m_page = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QHash<QWidget*, std::function<QWidget*()>> m_next;
};
