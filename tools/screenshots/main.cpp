// tesvor-screenshots: the pictures of the user's guide, taken from the real program.
// Usage: tesvor-screenshots DATABASE OUTPUT_FOLDER
// Signs in on DATABASE (a demonstration book, changed by the run) as SA, opens the windows the
// guide shows and saves each as a PNG into OUTPUT_FOLDER. The program's files (templates) are
// those beside this binary. Needs a display; scripts/screenshots.sh provides one.
#include "ScreenDriver.h"
#include "Shots.h"
#include "app/ProgramWindow.h"
#include "widgets/GuardedApplication.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QTimer>

#include <cstdio>

namespace {
// Every picture shows a window as it is; a message box would mean the run went astray, so
// anything the program says ends the run with the text.
class ScreenPrompt : public Prompt {
public:
    void message(const QString& text) override { stop(text); }
    void information(const QString& text) override { stop(text); }
    bool confirm(const QString& question) override {
        stop(question);
        return false;
    }
    void warning(const QString& caption, const QString& text) override { stop(caption + u' ' + text); }
    void error(const QString& text) override { stop(text); }
    QString saveFileName(const QString&, const QString& presetName) override {
        stop(QStringLiteral("保存文件 ") + presetName);
        return {};
    }
    QString openFileName(const QString&, const QString& folder) override {
        stop(QStringLiteral("打开文件 ") + folder);
        return {};
    }
    QString folderName(const QString& folder) override {
        stop(QStringLiteral("选择文件夹 ") + folder);
        return {};
    }

private:
    [[noreturn]] static void stop(const QString& text) {
        qFatal("tesvor-screenshots: the program said: %s", qPrintable(text));
    }
};

// The demonstration book's last month, so every picture shows the same day whenever it is taken.
class ScreenPlatform : public DesktopPlatform {
public:
    using DesktopPlatform::DesktopPlatform;
    QDate today() const override { return {2026, 12, 15}; }
    void terminate() override { qFatal("tesvor-screenshots: the program wanted to end"); }
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tesvor-screenshots DATABASE OUTPUT_FOLDER\n");
        return 2;
    }
    GuardedApplication app(argc, argv);
    ScreenPrompt prompt;
    prepareApplication(app, prompt);
    ScreenPlatform platform(QCoreApplication::applicationDirPath(), QString::fromLocal8Bit(argv[1]));
    ProgramWindow program(prompt, platform);
    ScreenDriver driver(program.main(), QString::fromLocal8Bit(argv[2]));

    Shots::signIn(driver);
    QObject::connect(&program.main(), &TJmain_frm::signedIn, &app, [&] {
        QTimer::singleShot(0, &app, [&] {
            Shots::afterSignIn(driver, program.jdm());
            QCoreApplication::quit();
        });
    });
    program.main().showMaximized();
    QTimer::singleShot(0, &program.main(), &TJmain_frm::ensureSignedIn);
    return app.exec();
}
