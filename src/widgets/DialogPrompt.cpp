#include "widgets/DialogPrompt.h"

#include "widgets/SaveDialogExtension.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
QWidget* owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, owner());
    return box.exec();
}

QString appTitle() {
    return QApplication::applicationName();
}
} // namespace

void DialogPrompt::message(const QString& text) {
    ask(QMessageBox::NoIcon, appTitle(), text, QMessageBox::Ok);
}

void DialogPrompt::information(const QString& text) {
    ask(QMessageBox::Information, appTitle(), text, QMessageBox::Yes);
}

bool DialogPrompt::confirm(const QString& question) {
    QMessageBox box(QMessageBox::Question, appTitle(), question, QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void DialogPrompt::warning(const QString& caption, const QString& text) {
    ask(QMessageBox::Warning, caption, text, QMessageBox::Ok);
}

void DialogPrompt::error(const QString& text) {
    ask(QMessageBox::Critical, appTitle(), text, QMessageBox::Ok);
}

QString DialogPrompt::saveFileName(const QString& filter, const QString& presetName) {
    QFileDialog dialog(owner(), QString(), presetName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(presetName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return withNameFilterExtension(dialog.selectedFiles().value(0), dialog.selectedNameFilter());
}

QString DialogPrompt::openFileName(const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(owner(), QString(), folder, filter);
}

QString DialogPrompt::folderName(const QString& folder) {
    return QFileDialog::getExistingDirectory(owner(), QString(), folder);
}
