// The application object with the general error display: an error that reaches the event loop
// is shown with its text, and the program goes on. What the database engine itself said goes to
// the program's log.
#pragma once

#include <QApplication>

class Prompt;

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    void setPrompt(Prompt* prompt) { m_prompt = prompt; }
    // The folder of the log (the database's); none: nothing is logged.
    void setLogFolder(const QString& folder) { m_logFolder = folder; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void show(const QString& text);
    Prompt* m_prompt = nullptr;
    QString m_logFolder;
};
