// A Prompt that records what the program said and answers from queues prepared by the test.
#pragma once

#include "widgets/Prompt.h"

#include <QQueue>
#include <QStringList>

class FakePrompt : public Prompt {
public:
    void message(const QString& text) override { said << text; }
    void information(const QString& text) override { said << text; }
    bool confirm(const QString& question) override {
        asked << question;
        return !answers.isEmpty() && answers.dequeue();
    }
    void warning(const QString& caption, const QString& text) override { said << caption + u'|' + text; }
    void error(const QString& text) override { errors << text; }
    QString saveFileName(const QString& filter, const QString& presetName) override {
        asked << filter + u'|' + presetName;
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString folderName(const QString& folder) override {
        asked << QStringLiteral("folder|") + folder;
        return folderNames.isEmpty() ? QString() : folderNames.dequeue();
    }
    QString openFileName(const QString& filter, const QString& folder) override {
        asked << filter + u'|' + folder;
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }

    QStringList said;     // messages, information and warnings, in order
    QStringList asked;    // confirmations and file dialogs
    QStringList errors;   // the general error display
    QQueue<bool> answers; // confirmations: true for Yes; No when empty
    QQueue<QString> fileNames;
    QQueue<QString> folderNames; // the answers of folderName, in order
};
