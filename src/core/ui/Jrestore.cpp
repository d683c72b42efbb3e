/*
 * Dialog for choosing a backup to restore. It shows the backup folder that AutomaticBackups
 * reports for this database, lists the copies found there in a read-only four-column table, and
 * stores the chosen path in m_chosen before accepting. Changing the folder, or setting it back to
 * the default, writes the setting through AutomaticBackups::setFolder and fills the table again. A
 * listed copy's path is rebuilt from the folder and the file-name column, while "其他文件…" accepts
 * any file picked in a file dialog.
 */
#include "core/ui/Jrestore.h"

#include "core/AutomaticBackups.h"
#include "data/Jdm.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString BackupFilter = QStringLiteral("备份文件(*.bak *.mdb);;所有文件(*)");

// Cells are enabled and selectable but never editable, so a double click chooses a copy instead of
// editing it.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

TJrestore_frm::TJrestore_frm(TJdm& jdm, Prompt& prompt, QString databasePath, QWidget* parent)
    : EntryDialog(QStringLiteral("数据恢复"), QStringLiteral("自动备份"), prompt, parent)
    , m_jdm(jdm)
    , m_prompt(prompt)
    , m_databasePath(std::move(databasePath)) {
    setObjectName(QStringLiteral("Jrestore_frm"));
    auto* layout = new QVBoxLayout(page());

    auto* folderLine = new QHBoxLayout;
    auto* folderLabel = new QLabel(QStringLiteral("备份文件夹"), page());
    m_folder = new QLineEdit(page());
    m_folder->setObjectName(QStringLiteral("folderedit"));
    // Read-only: the folder changes only through the two buttons, which also write the setting.
    m_folder->setReadOnly(true);
    folderLabel->setBuddy(m_folder);
    auto* change = new QPushButton(QStringLiteral("更改…"), page());
    change->setObjectName(QStringLiteral("folderbtn"));
    auto* standard = new QPushButton(QStringLiteral("默认"), page());
    standard->setObjectName(QStringLiteral("defaultbtn"));
    // Enter restores; the folder buttons are pressed on purpose only.
    change->setAutoDefault(false);
    standard->setAutoDefault(false);
    folderLine->addWidget(folderLabel);
    folderLine->addWidget(m_folder, 1);
    folderLine->addWidget(change);
    folderLine->addWidget(standard);
    layout->addLayout(folderLine);

    auto* hint = new QLabel(
        QStringLiteral(
            "启用账簿、结账、撤消结账、导入对账单、交接凭证之前，以及改动后退出时，程序自动备份。\n"
            "建议把备份文件夹设在另一块磁盘或移动硬盘上。"),
        page());
    layout->addWidget(hint);

    m_copies = new QTableWidget(0, 4, page());
    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setHorizontalHeaderLabels({QStringLiteral("备份时间"), QStringLiteral("原因"),
                                         QStringLiteral("大小"), QStringLiteral("文件名")});
    m_copies->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_copies->setSelectionMode(QAbstractItemView::SingleSelection);
    m_copies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_copies->verticalHeader()->hide();
    m_copies->horizontalHeader()->setStretchLastSection(true);
    m_copies->setColumnWidth(0, 130);
    m_copies->setColumnWidth(1, 100);
    m_copies->setColumnWidth(2, 80);
    m_copies->setMinimumSize(620, 280);
    layout->addWidget(m_copies, 1);

    QPushButton* restore = addButton(QStringLiteral("restorebtn"), QStringLiteral("恢复"));
    QPushButton* other = addButton(QStringLiteral("filebtn"), QStringLiteral("其他文件…"));
    QPushButton* close = addButton(QStringLiteral("cancelbtn"), QStringLiteral("关闭"));
    connect(change, &QPushButton::clicked, this, &TJrestore_frm::changeFolder);
    connect(standard, &QPushButton::clicked, this, &TJrestore_frm::useDefaultFolder);
    connect(restore, &QPushButton::clicked, this, &TJrestore_frm::chooseListed);
    connect(m_copies, &QTableWidget::cellDoubleClicked, this, &TJrestore_frm::chooseListed);
    connect(other, &QPushButton::clicked, this, &TJrestore_frm::chooseOther);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter goes from the table to the restore button.
    setEnterChain({m_copies, restore});
    // Filled in the constructor, so the list is there when the dialog first shows.
    fill();
    m_copies->setFocus(Qt::OtherFocusReason);
}

QString TJrestore_frm::folder() const {
    // Asked again on every call, so after setFolder each later use sees the new folder.
    return AutomaticBackups::folder(m_jdm.db(), m_databasePath);
}

void TJrestore_frm::fill() {
    const QString where = folder();
    m_folder->setText(QDir::toNativeSeparators(where));
    const QList<AutomaticBackups::Copy> copies = AutomaticBackups::list(where);
    // setRowCount drops surplus rows from an earlier fill, and every remaining cell is set again
    // below.
    m_copies->setRowCount(int(copies.size()));
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (int row = 0; row < copies.size(); ++row) {
        const AutomaticBackups::Copy& copy = copies.at(row);
        m_copies->setItem(row, 0, cell(copy.time.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        m_copies->setItem(row, 1, cell(copy.reason));
        m_copies->setItem(row, 2,
                          cell(chinese.formattedDataSize(copy.size, 1, QLocale::DataSizeTraditionalFormat),
                               Qt::AlignRight | Qt::AlignVCenter));
        m_copies->setItem(row, 3, cell(copy.fileName));
    }
    // The first row is selected so that Enter or "恢复" works without a click; an empty list selects
    // nothing.
    if (!copies.isEmpty())
        m_copies->selectRow(0);
}

void TJrestore_frm::changeFolder() {
    const QString picked = m_prompt.folderName(folder());
    // An empty result means the picker was cancelled, and the stored folder is left as it was.
    if (picked.isEmpty())
        return;
    AutomaticBackups::setFolder(m_jdm.db(), picked);
    fill();
}

void TJrestore_frm::useDefaultFolder() {
    // Writes an empty folder setting, then lists whatever folder() reports from then on.
    AutomaticBackups::setFolder(m_jdm.db(), QString());
    fill();
}

void TJrestore_frm::chooseListed() {
    const int row = m_copies->currentRow();
    // This covers an empty table, no current row, and a row without a file-name cell.
    if (row < 0 || !m_copies->item(row, 3)) {
        m_prompt.message(QStringLiteral("系统提示：请先选中一个备份！"));
        return;
    }
    // The path is joined from the folder as it is now and the file name in column 3.
    m_chosen = QDir(folder()).filePath(m_copies->item(row, 3)->text());
    accept();
}

void TJrestore_frm::chooseOther() {
    // The file dialog starts in the backup folder; an empty result means it was cancelled.
    const QString picked = m_prompt.openFileName(BackupFilter, folder());
    if (picked.isEmpty())
        return;
    m_chosen = picked;
    accept();
}
