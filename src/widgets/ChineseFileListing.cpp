#include "widgets/ChineseFileListing.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace {
// The columns of QFileSystemModel.
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int ModifiedColumn = 3;

// Qt sizes the dialog and its columns for narrower Latin text; in the Chinese font a size
// ("93.49 MiB"), a type ("JET 数据库") and a time ("2026/12/13 07:42") would be cut off.
void showWhole(QFileDialog& dialog) {
    dialog.setProxyModel(new ChineseFileListing(&dialog));
    const QFontMetrics metrics = dialog.fontMetrics();
    dialog.resize(qMax(dialog.width(), metrics.horizontalAdvance(QLatin1Char('W')) * 64), dialog.height());
    QHeaderView* header = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
    const QList<std::pair<int, QString>> widest{{SizeColumn, QStringLiteral("1023.99 MiB")},
                                                {TypeColumn, QStringLiteral("Excel 电子表格")},
                                                {ModifiedColumn, QStringLiteral("2026/12/31 23:59")}};
    for (const auto& [column, text] : widest)
        header->resizeSection(column,
                              qMax(header->sectionSize(column), metrics.horizontalAdvance(text) + 16));
}

class FileDialogWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            // A dialog the desktop draws has no list of Qt's to change.
            const bool drawnByQt = dialog && dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (drawnByQt && !qobject_cast<ChineseFileListing*>(dialog->proxyModel()))
                showWhole(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

QVariant ChineseFileListing::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole ||
        (index.column() != TypeColumn && index.column() != ModifiedColumn))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == TypeColumn)
        return files->isDir(source) ? QStringLiteral("文件夹") : files->type(source);
    return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
}

void ChineseFileListing::installForFileDialogs(QApplication& app) {
    app.installEventFilter(new FileDialogWatcher(&app));
}
