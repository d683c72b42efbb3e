#include "widgets/ChineseFileListing.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTreeView>

namespace {
// The columns of QFileSystemModel.
constexpr int TypeColumn = 2;
constexpr int ModifiedColumn = 3;

class FileDialogWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            // A dialog the desktop draws has no list of Qt's to change.
            const bool drawnByQt = dialog && dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (drawnByQt && !qobject_cast<ChineseFileListing*>(dialog->proxyModel()))
                dialog->setProxyModel(new ChineseFileListing(dialog));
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
