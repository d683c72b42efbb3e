// The Prompt of the running program: message boxes and file dialogs over the active window.
#pragma once

#include "widgets/Prompt.h"

class DialogPrompt : public Prompt {
public:
    void message(const QString& text) override;
    void information(const QString& text) override;
    bool confirm(const QString& question) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& text) override;
    QString saveFileName(const QString& filter, const QString& presetName) override;
    QString openFileName(const QString& filter, const QString& folder) override;
    QString folderName(const QString& folder) override;
};
