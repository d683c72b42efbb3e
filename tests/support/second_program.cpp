// Another program on the same database file, for the tests that need a second process:
//   write FILE N [TRIES]
//                  until N descriptions are in (at most TRIES tries, 20000 unless given): opens the file,
//                  adds one description, commits and closes it; rests a moment after a commit (so that a
//                  program waiting for the file gets its turn) and hardly at all after a failure
//                  (so it is there the moment the file is free); prints the number of each
//                  description whose commit succeeded, one a line
//   sign-in FILE   signs in as SA the way Tesvor does and prints "已登录" or the refusal; a program
//                  that signed in keeps the file until its standard input closes, a minute at most
#include "core/SignIn.h"
#include "data/Database.h"
#include "data/Jdm.h"
#include "data/Statement.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <poll.h>
#include <unistd.h>

namespace {

int writeRows(const QString& path, int count, int tries, QTextStream& out) {
    int committed = 0;
    for (int i = 1; committed < count && i <= tries; ++i) {
        try {
            const std::unique_ptr<Database> db = Database::open(path);
            db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"))
                .bindAll({QStringLiteral("W%1").arg(i), QStringLiteral("第二个程序")})
                .run();
            out << i << Qt::endl;
            ++committed;
            QThread::msleep(100);
        } catch (const DbError&) {
            // busy or being replaced: this one did not commit
            QThread::msleep(1);
        }
    }
    return 0;
}

void waitForInputToClose() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    char buffer[64];
    for (int waited = 0; waited < 60; ++waited)
        if (::poll(&input, 1, 1000) > 0 && ::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            return;
}

int signIn(const QString& path, QTextStream& out) {
    TJdm jdm;
    const SignInResult result =
        SignIn::attempt(jdm, StoreAddress::fromText(path), QStringLiteral("SA"), QStringLiteral("482915"));
    if (result.refusal) {
        out << result.refusal->message << Qt::endl;
        return 1;
    }
    out << QStringLiteral("已登录") << Qt::endl;
    waitForInputToClose();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    if ((args.size() == 3 || args.size() == 4) && args.at(0) == QLatin1String("write"))
        return writeRows(args.at(1), args.at(2).toInt(), args.size() == 4 ? args.at(3).toInt() : 20000, out);
    if (args.size() == 2 && args.at(0) == QLatin1String("sign-in"))
        return signIn(args.at(1), out);
    QTextStream(stderr) << "usage: write FILE N [TRIES] | sign-in FILE\n";
    return 2;
}
