// What the report component needs from the outside world: the printer, message boxes, dialogs
// and its two windows. The program provides widget versions (report/ui), tests provide fakes.
#pragma once

#include <QString>

class QPrinter;
class ReportComponent;

// The answer to closing something with unsaved changes.
enum class SaveChoice { Save, Discard, Cancel };

class ReportSeams {
public:
    virtual ~ReportSeams() = default;

    virtual bool printerInstalled() = 0;
    virtual void warning(const QString& caption, const QString& text) = 0;
    // A plain message with an OK button, such as the news that a file was written.
    virtual void message(const QString& caption, const QString& text) = 0;
    // Save, Discard or Cancel; Cancel also when the question is closed.
    virtual SaveChoice askToSave(const QString& caption, const QString& question) = 0;
    // The save-file dialog, proposing `presetName` when it is given; the empty text when the
    // user cancels.
    virtual QString saveFileName(const QString& caption, const QString& defaultSuffix, const QString& filter,
                                 const QString& presetName) = 0;
    virtual QString openFileName(const QString& caption, const QString& filter) = 0;
    // The print dialog on the prepared printer, pages 1 to pageCount selectable; true on OK.
    virtual bool runPrintDialog(QPrinter& printer, int pageCount) = 0;
    // Modal windows on the component's pages or template.
    virtual void showPreview(ReportComponent& component) = 0;
    virtual void showDesigner(ReportComponent& component) = 0;
    // Preparing or printing page `done` of `total`; only for components that show progress.
    virtual void progress(const QString& what, int done, int total) = 0;
};
