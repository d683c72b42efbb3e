// The file dialogs' list of files in Chinese like the rest of them: Qt's own list calls a folder
// "Folder" (a text its Chinese translations lack) and writes modification times in the desktop's
// format; this listing says "文件夹" and writes times in the program's Chinese format.
#pragma once

#include <QIdentityProxyModel>

class QApplication;

class ChineseFileListing : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;

    // Every file dialog of the application drawn by Qt itself (not the desktop's own) lists its
    // files this way, in columns wide enough for them, from when it is first shown.
    static void installForFileDialogs(QApplication& app);
};
