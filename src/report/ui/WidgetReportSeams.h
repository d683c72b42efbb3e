// The report component's seams with real windows: Qt's message box, file and print dialogs,
// the installed printers, the preview and the designer. The program may override the message
// and file dialogs with its own prompts.
#pragma once

#include "report/ReportSeams.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

class WidgetReportSeams : public ReportSeams {
public:
    explicit WidgetReportSeams(QWidget* parent = nullptr);
    ~WidgetReportSeams() override;

    bool printerInstalled() override;
    void warning(const QString& caption, const QString& text) override;
    void message(const QString& caption, const QString& text) override;
    SaveChoice askToSave(const QString& caption, const QString& question) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    // A name without a folder is proposed in the folder last saved to, at first the documents folder.
    QString saveFileName(const QString& caption, const QString& defaultSuffix, const QString& filter,
                         const QString& presetName) override;
    bool runPrintDialog(QPrinter& printer, int pageCount) override;
    void showPreview(ReportComponent& component) override;
    void showDesigner(ReportComponent& component) override;
    void progress(const QString& what, int done, int total) override;

private:
    QWidget* dialogParent() const;

    QPointer<QWidget> m_parent;
    QString m_lastSaveFolder;
    QProgressDialog* m_progress = nullptr;
};
