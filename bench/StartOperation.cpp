// Starting the program on the book: a process of its own that starts as the program does, signs
// in as SA and says "ready" once the main window is up; the parent times it from launch.
#include "Operations.h"

#include "app/ProgramWindow.h"
#include "data/DeliveredDatabase.h"
#include "widgets/DialogPrompt.h"
#include "widgets/GuardedApplication.h"
#include "widgets/Platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {
class BookFolderPlatform : public DesktopPlatform {
public:
    explicit BookFolderPlatform(QString folder)
        : m_folder(std::move(folder)) {}
    QString programFolder() const override { return m_folder; }

private:
    QString m_folder;
};
} // namespace

int startedProgram(int argc, char** argv, const QString& folder) {
    GuardedApplication app(argc, argv);
    DialogPrompt prompt;
    prepareApplication(app, prompt);
    BookFolderPlatform platform(folder);
    ProgramWindow program(prompt, platform);
    TJmain_frm& main = program.main();
    main.showMaximized();
    // The person at the keyboard: types the password into the sign-in dialog once it is up.
    QTimer person;
    person.setInterval(1);
    QObject::connect(&person, &QTimer::timeout, [&person] {
        QWidget* login = QApplication::activeModalWidget();
        if (!login)
            return;
        person.stop();
        login->findChild<QLineEdit*>(QStringLiteral("lpass"))->setText(DeliveredDatabase::InitialPassword);
        login->findChild<QPushButton*>(QStringLiteral("logbtn"))->click();
    });
    person.start();
    QTimer::singleShot(0, &main, [&] {
        main.ensureSignedIn();
        QCoreApplication::processEvents();
        std::printf(program.jdm().context().signedIn ? "ready\n" : "not signed in\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

QList<Figure> programStart(const BenchSetting& setting) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < setting.runs; ++run) {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--started-program"), QFileInfo(setting.book).absolutePath()});
        QByteArray said;
        while (!said.contains('\n') && program.waitForReadyRead(30000))
            said += program.readAll();
        if (!said.startsWith("ready"))
            qFatal("the started program said: %s", said.constData());
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        if (!program.waitForFinished(30000) || program.exitCode() != 0)
            qFatal("the started program did not finish");
    }
    return {againstTime(QStringLiteral("启动程序并登录，到主窗口就绪"), best, 1000)};
}
