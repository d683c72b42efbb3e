#include "records/ui/ListPickDialog.h"

#include "data/Dataset.h"
#include "records/ui/DescribedColumns.h"
#include "widgets/DataGrid.h"
#include "widgets/DesktopCentre.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// The keys the filter box passes on to the grid, so arrows move the cursor while typing narrows.
bool movesTheCursor(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A character typed in the grid belongs in the filter box.
bool typesText(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}
} // namespace

ListPickDialog::ListPickDialog(const ListPickLayout& described, Dataset& listed, QWidget* parent)
    : QDialog(parent)
    , m_described(described)
    , m_listed(listed) {
    setWindowTitle(described.caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* filterLine = new QHBoxLayout;
    filterLine->setContentsMargins(6, 4, 6, 4);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filterbox"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(QStringLiteral("输入编码或名称中的文字，↑↓选择，回车确定"));
    auto* filterLabel = new QLabel(QStringLiteral("筛选"), this);
    filterLabel->setBuddy(m_filter);
    m_filter->setAccessibleName(filterLabel->text());
    filterLine->addWidget(filterLabel);
    filterLine->addWidget(m_filter, 1);
    layout->addLayout(filterLine);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setModel(&listed);
    showDescribedColumns(*m_grid, described.columns);
    if (!described.grouping)
        m_grid->setAllowed(GridFeature::Grouping, false);
    m_grid->setRowIndicatorVisible(described.rowIndicator);
    m_grid->setRemembersColumnWidths(true);
    layout->addWidget(m_grid, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(described.sizeable);
    status->addWidget(new QLabel(QStringLiteral("提示："), status));
    status->addWidget(new QLabel(QStringLiteral("选择后双击或者回车！"), status), 1);
    layout->addWidget(status);

    connect(m_filter, &QLineEdit::textChanged, m_grid, &DataGrid::setSearchText);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &ListPickDialog::pick);
    connect(m_grid, &DataGrid::enterPressed, this, &ListPickDialog::pick);
    m_filter->installEventFilter(this);
    m_grid->view()->installEventFilter(this);

    int width = 40;
    for (const ListColumn& c : described.columns)
        width += c.width > 0 ? c.width : 100;
    resize(qMax(width, 320), 420);
    if (!described.sizeable)
        setFixedSize(size());
}

bool ListPickDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_filter) {
        if (isEnter(key)) {
            pick();
            return true;
        }
        if (movesTheCursor(key->key())) {
            QApplication::sendEvent(m_grid->view(), key);
            return true;
        }
    } else if (watched == m_grid->view() && typesText(key)) {
        m_filter->setFocus(Qt::ShortcutFocusReason);
        m_filter->insert(key->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ListPickDialog::pick() {
    if (m_listed.isEmpty()) {
        if (m_described.closesWhenEmpty)
            reject();
        return;
    }
    // Rows the filter hides cannot be picked; the dialog waits for a row.
    const int row = m_grid->currentSourceRow();
    if (row < 0)
        return;
    m_listed.setCurrentRow(row);
    take(m_listed);
    accept();
}

int ListPickDialog::exec() {
    centreOnDesktop(*this);
    m_filter->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::exec();
}
