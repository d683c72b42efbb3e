// A scripted stand-in for the report component's seams: records messages, dialogs and windows,
// answers the print and save dialogs from its settings.
#pragma once

#include "report/ReportSeams.h"

#include <QPrinter>
#include <QStringList>

#include <functional>

class FakeReportSeams : public ReportSeams {
public:
    bool printer = true;
    QString printToPdf;                    // the print dialog's OK prints into this file; empty: Cancel
    std::function<void(QPrinter&)> choose; // what the user changes in the print dialog
    QStringList saveAnswers;               // answers of the save dialog, in turn
    QStringList openAnswers;               // answers of the open dialog, in turn
    QList<SaveChoice> saveChoices; // answers of Save/Discard/Cancel questions; Cancel when none is left
    QStringList questions;
    QStringList messages; // "caption|text"

    QStringList warnings; // "caption|text"
    int printDialogs = 0;
    int dialogPageCount = 0;
    int dialogFrom = 0, dialogTo = 0, dialogCopies = 0;
    QStringList saveDialogs; // default suffix of each save dialog
    QStringList presetNames; // the name each save dialog proposed
    int previews = 0;
    int designers = 0;
    std::function<void(ReportComponent&)> inDesigner;
    QList<std::pair<int, int>> progressSteps;

    bool printerInstalled() override { return printer; }
    void warning(const QString& caption, const QString& text) override { warnings << caption + "|" + text; }
    void message(const QString& caption, const QString& text) override { messages << caption + "|" + text; }
    SaveChoice askToSave(const QString&, const QString& question) override {
        questions << question;
        return saveChoices.isEmpty() ? SaveChoice::Cancel : saveChoices.takeFirst();
    }
    QString openFileName(const QString&, const QString&) override {
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(const QString&, const QString& defaultSuffix, const QString&,
                         const QString& presetName) override {
        saveDialogs << defaultSuffix;
        presetNames << presetName;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    bool runPrintDialog(QPrinter& p, int pageCount) override {
        ++printDialogs;
        dialogPageCount = pageCount;
        dialogFrom = p.fromPage();
        dialogTo = p.toPage();
        dialogCopies = p.copyCount();
        if (printToPdf.isEmpty())
            return false;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printToPdf);
        if (choose)
            choose(p);
        return true;
    }
    void showPreview(ReportComponent&) override { ++previews; }
    void showDesigner(ReportComponent& c) override {
        ++designers;
        if (inDesigner)
            inDesigner(c);
    }
    void progress(const QString&, int done, int total) override { progressSteps.append({done, total}); }
};
