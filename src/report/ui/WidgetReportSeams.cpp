#include "report/ui/WidgetReportSeams.h"

#include "report/ui/DesignerWindow.h"
#include "report/ui/PreviewWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>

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

bool WidgetReportSeams::confirm(const QString& caption, const QString& question) {
    return QMessageBox::question(dialogParent(), caption, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString WidgetReportSeams::openFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(dialogParent(), caption, QString(), filter);
}

QString WidgetReportSeams::saveFileName(const QString& caption, const QString& defaultSuffix,
                                        const QString& filter) {
    QFileDialog dialog(dialogParent(), caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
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
