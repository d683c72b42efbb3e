// The user's guide in a window of its own beside the main window, so a cashier can read while
// working: the guide's headings on the left to jump by, the text with its pictures on the right.
#pragma once

#include <QWidget>

class QListWidget;
class QTextBrowser;

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);

    // Shows the Markdown guide in `file`, its pictures taken from beside it. Returns the reason
    // when the file cannot be read (and leaves the window as it was), the empty text otherwise.
    QString load(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listHeadings();
    // Shrinks the pictures wider than the text to its width (never enlarges them), so a picture
    // is seen whole without scrolling sideways; done again when the text's width changes.
    void fitPictures();
    void showHeading(int row);

    QListWidget* m_headings = nullptr;
    QTextBrowser* m_text = nullptr;
    QString m_folder;   // the guide's folder, where its pictures are named from
    int m_fittedTo = 0; // the width the pictures were last fitted to
};
