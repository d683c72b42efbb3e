#include "report/ui/WidgetReportSeams.h"

#include "report/ui/DesignerWindow.h"
#include "report/ui/PreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QStandardPaths>

WidgetReportSeams::WidgetReportSeams(QWidget* parent)
    : m_parent(parent) {}

WidgetReportSeams::~WidgetReportSeams() {
    delete m_progress;
}

QWidget* WidgetReportSeams::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

bool WidgetReportSeams::printerInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void WidgetReportSeams::warning(const QString& caption, const QString& text) {
    QMessageBox::warning(dialogParent(), caption, text);
}

void WidgetReportSeams::message(const QString& caption, const QString& text) {
    QMessageBox::information(dialogParent(), caption, text);
}

SaveChoice WidgetReportSeams::askToSave(const QString& caption, const QString& question) {
    QMessageBox box(QMessageBox::Question, caption, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, dialogParent());
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

QString WidgetReportSeams::openFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(dialogParent(), caption, QString(), filter);
}

QString WidgetReportSeams::saveFileName(const QString& caption, const QString& defaultSuffix,
                                        const QString& filter, const QString& presetName) {
    QString folder = m_lastSaveFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString start = presetName.isEmpty() || QFileInfo(presetName).isAbsolute()
                              ? presetName
                              : QDir(folder).filePath(presetName);
    QFileDialog dialog(dialogParent(), caption, start.isEmpty() ? folder : start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        m_lastSaveFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

bool WidgetReportSeams::runPrintDialog(QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void WidgetReportSeams::showPreview(ReportComponent& component) {
    PreviewWindow window(component, dialogParent());
    window.exec();
}

void WidgetReportSeams::showDesigner(ReportComponent& component) {
    DesignerWindow window(component, dialogParent());
    window.exec();
}

void WidgetReportSeams::progress(const QString& what, int done, int total) {
    if (!m_progress) {
        m_progress = new QProgressDialog(dialogParent());
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(300);
    }
    m_progress->setLabelText(what);
    m_progress->setMaximum(total);
    m_progress->setValue(done);
    if (done >= total)
        m_progress->reset();
}
