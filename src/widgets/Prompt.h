// Everything the program asks of or tells a person goes through a Prompt, so tests can answer.
#pragma once

#include <QString>

class Prompt {
public:
    virtual ~Prompt() = default;
    // A plain message box with an OK button.
    virtual void message(const QString& text) = 0;
    // An information box whose only button is "Yes".
    virtual void information(const QString& text) = 0;
    // A question with the buttons Yes and No; true only for Yes.
    virtual bool confirm(const QString& question) = 0;
    virtual void warning(const QString& caption, const QString& text) = 0;
    // The general error display: an error that reached the event loop.
    virtual void error(const QString& text) = 0;
    // Empty when the person cancels. Filters are Qt name filters joined by ";;"; the name comes
    // back with the extension of the filter the person chose (see withNameFilterExtension).
    virtual QString saveFileName(const QString& filter, const QString& presetName) = 0;
    // Starts in `folder` when it is given.
    virtual QString openFileName(const QString& filter, const QString& folder) = 0;
    // A folder the person picks, starting in `folder`; empty when the person cancels.
    virtual QString folderName(const QString& folder) = 0;
};
