#include "core/ui/GuideWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeySequence>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Headings deeper than this would crowd the list; their sections are short.
constexpr int ListedHeadingLevels = 2;
} // namespace

GuideWindow::GuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringLiteral("用户手册"));
    resize(QSize(1100, 800).boundedTo(screen()->availableSize()));

    m_headings = new QListWidget(this);
    m_headings->setObjectName(QStringLiteral("headings"));
    m_headings->setAccessibleName(QStringLiteral("目录"));
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("guide"));
    m_text->setAccessibleName(QStringLiteral("用户手册"));
    m_text->setOpenExternalLinks(true);
    // Enter or a click on a heading scrolls the text to it; the arrow keys alone only move in the list.
    connect(m_headings, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showHeading(m_headings->row(item)); });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_headings);
    splitter->addWidget(m_text);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 780});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    m_text->viewport()->installEventFilter(this);
}

bool GuideWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text->viewport() && event->type() == QEvent::Resize)
        fitPictures();
    return QWidget::eventFilter(watched, event);
}

QString GuideWindow::load(const QString& file) {
    QFile guide(file);
    if (!guide.exists())
        return QStringLiteral("找不到文件");
    if (!guide.open(QIODevice::ReadOnly))
        return guide.errorString();
    // Pictures are named relative to the guide, so they are looked up in the guide's own folder.
    m_folder = QFileInfo(file).absolutePath();
    m_text->setSearchPaths({m_folder});
    m_text->setMarkdown(QString::fromUtf8(guide.readAll()));
    m_fittedTo = 0;
    fitPictures();
    listHeadings();
    return {};
}

void GuideWindow::fitPictures() {
    // The widget's width less a scroll bar's stays the same whether or not the bar shows, so
    // fitting never makes the bar come and go in turn.
    const int width = m_text->width() - m_text->verticalScrollBar()->sizeHint().width() -
                      2 * int(m_text->document()->documentMargin()) - 2 * m_text->frameWidth() - 8;
    if (width == m_fittedTo || width <= 0)
        return;
    m_fittedTo = width;
    // Gathered first: changing a fragment's format may merge the fragments being walked.
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.append({it.fragment().position(), it.fragment().length(),
                                 it.fragment().charFormat().toImageFormat()});
    QTextCursor cursor(m_text->document());
    for (Picture& picture : pictures) {
        const QSize natural = QImageReader(QDir(m_folder).filePath(picture.format.name())).size();
        if (!natural.isValid())
            continue;
        picture.format.setWidth(std::min(natural.width(), width));
        picture.format.setHeight(double(natural.height()) * picture.format.width() / natural.width());
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

void GuideWindow::listHeadings() {
    m_headings->clear();
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0 || level > ListedHeadingLevels)
            continue;
        auto* item =
            new QListWidgetItem(QString(2 * (level - 1), QLatin1Char(' ')) + block.text(), m_headings);
        item->setData(Qt::UserRole, block.position());
    }
}

void GuideWindow::showHeading(int row) {
    const QTextBlock block = m_text->document()->findBlock(m_headings->item(row)->data(Qt::UserRole).toInt());
    const QRectF place = m_text->document()->documentLayout()->blockBoundingRect(block);
    // The cursor goes to the heading so the keys read on from there; the heading then goes to the top.
    m_text->setTextCursor(QTextCursor(block));
    m_text->verticalScrollBar()->setValue(int(place.top()));
    m_text->setFocus();
}
