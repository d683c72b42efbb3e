// The application object with the general error display: an error that reaches the event loop
// is shown with its text, and the program goes on.
#pragma once

#include <QApplication>

class Prompt;

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    void setPrompt(Prompt* prompt) { m_prompt = prompt; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void show(const QString& text);
    Prompt* m_prompt = nullptr;
};
