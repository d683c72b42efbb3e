#include "widgets/ListWindow.h"

#include "data/Dataset.h"
#include "io/LayoutMemory.h"
#include "widgets/DataGrid.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString AddButton = QStringLiteral("addbtn");
const QString ReviseButton = QStringLiteral("modbtn");
const QString DeleteButton = QStringLiteral("delbtn");

constexpr QSize DefaultSize(960, 620);
constexpr QSize SmallestSize(480, 320);

// The keys of the row buttons, named in their tooltips.
QString rowKeysOf(const QString& objectName) {
    if (objectName == AddButton)
        return QStringLiteral("Ins, Ctrl+N");
    if (objectName == ReviseButton)
        return QStringLiteral("Enter");
    if (objectName == DeleteButton)
        return QStringLiteral("Del");
    return {};
}
} // namespace

ListWindow::ListWindow(const QString& title, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_header = new QLabel(title, this);
    m_header->setObjectName(QStringLiteral("headerBand"));
    m_header->setAlignment(Qt::AlignCenter);
    QFont big = m_header->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_header->setFont(big);
    m_header->setMinimumHeight(40);
    m_layout->addWidget(m_header);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("listToolbar"));
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_layout->addWidget(m_toolbar);
}

ListWindow::~ListWindow() {
    if (m_normalSize.isValid())
        LayoutMemory::rememberWindowSize(m_layoutName, m_normalSize);
}

QSize ListWindow::sizeHint() const {
    QSize size = m_normalSize;
    if (!size.isValid())
        size = LayoutMemory::windowSize(QString::fromLatin1(metaObject()->className())).value_or(DefaultSize);
    return size.expandedTo(minimumSizeHint());
}

QSize ListWindow::minimumSizeHint() const {
    return QWidget::minimumSizeHint()
        .expandedTo(SmallestSize)
        .expandedTo(QSize(m_toolbar->sizeHint().width(), 0));
}

// Only a size the person gave counts: not the maximized one, and not before the window shows.
void ListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->isVisible() || sub->isMaximized() || sub->isMinimized())
        return;
    m_normalSize = size();
    m_layoutName = QString::fromLatin1(metaObject()->className());
}

QToolButton* ListWindow::addButton(const QString& objectName, const QString& text, IconKind icon,
                                   const QKeySequence& shortcut) {
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(makeIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    if (!shortcut.isEmpty()) {
        button->setShortcut(shortcut);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
    } else if (const QString keys = rowKeysOf(objectName); !keys.isEmpty()) {
        button->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys));
    } else {
        button->setToolTip(text);
    }
    button->setAccessibleName(text);
    m_toolbar->addWidget(button);
    return button;
}

void ListWindow::addSeparator() {
    m_toolbar->addSeparator();
}

void ListWindow::setView(QWidget* view) {
    m_layout->addWidget(view, 1);
    setFocusProxy(view);
}

void ListWindow::addBand(QWidget* band) {
    m_layout->insertWidget(m_layout->indexOf(m_toolbar) + 1, band);
}

DataGrid* ListWindow::addGrid(Dataset& dataset, const QString& objectName) {
    DataGrid* grid = makeGrid(dataset, objectName);
    setView(grid);
    return grid;
}

DataGrid* ListWindow::makeGrid(Dataset& dataset, const QString& objectName) {
    auto* grid = new DataGrid(this);
    grid->setObjectName(objectName);
    grid->setModel(&dataset);
    connect(grid, &DataGrid::currentSourceRowChanged, &dataset, [&dataset](int row) {
        if (row >= 0)
            dataset.setCurrentRow(row);
    });
    connect(&dataset, &Dataset::currentRowChanged, grid, [grid](int row) {
        if (row >= 0 && grid->currentSourceRow() != row)
            grid->setCurrentSourceRow(row);
    });
    grid->setRemembersColumnWidths(true);
    connectRowKeys(grid);
    return grid;
}

// The keys press the buttons themselves, so each button's rules hold: nothing on an empty list,
// the question before a deletion. A window without the button ignores its keys, and the row keys
// act only on a row the grid shows (not while its filter hides every row).
void ListWindow::connectRowKeys(DataGrid* grid) {
    connect(grid, &DataGrid::enterPressed, this, [this](int row) {
        if (row >= 0)
            pressButton(ReviseButton);
    });
    connect(grid, &DataGrid::rowDoubleClicked, this, [this](int row) {
        if (row >= 0 && m_doubleClickRevises)
            pressButton(ReviseButton);
    });
    const auto press = [this, grid](const QString& button, bool onARow) {
        return [this, grid, button, onARow] {
            if (!onARow || grid->currentSourceRow() >= 0)
                pressButton(button);
        };
    };
    new QShortcut(QKeySequence(Qt::Key_Insert), grid, this, press(AddButton, false),
                  Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), grid, this, press(AddButton, false),
                  Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence(Qt::Key_Delete), grid, this, press(DeleteButton, true),
                  Qt::WidgetWithChildrenShortcut);
}

void ListWindow::pressButton(const QString& objectName) {
    if (auto* button = m_toolbar->findChild<QToolButton*>(objectName); button && button->isEnabled())
        button->click();
}

void ListWindow::onClickWithRows(QToolButton* button, const Dataset& dataset, std::function<void()> action) {
    connect(button, &QToolButton::clicked, this, [&dataset, action = std::move(action)] {
        if (!dataset.isEmpty())
            action();
    });
}

QToolButton* ListWindow::addExitButton() {
    QToolButton* exit = addButton(QStringLiteral("exitbtn"), QStringLiteral("退出"), IconKind::Exit,
                                  QKeySequence(Qt::Key_Escape));
    connect(exit, &QToolButton::clicked, this, [this] {
        // Inside the main window's MDI area the frame is the sub-window, which is what closes.
        if (QWidget* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
    });
    return exit;
}

bool ListWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        followSubWindow();
        break;
    case QEvent::WindowActivate:
        if (isWindow())
            activated();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ListWindow::followSubWindow() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub)
        return;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                    activated();
            });
}
