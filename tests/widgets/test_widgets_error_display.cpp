// The general error display: an error that reaches the event loop is shown, and the program goes on.
#include "data/DbError.h"
#include "data/Money.h"
#include "export/ExportError.h"
#include "io/WriteFailure.h"
#include "report/Expression.h"
#include "report/FunctionTable.h"
#include "report/ReportError.h"
#include "support/FakePrompt.h"
#include "widgets/GuardedApplication.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>

class TestErrorDisplay : public QObject {
    Q_OBJECT
public:
    explicit TestErrorDisplay(FakePrompt& prompt)
        : m_prompt(prompt) {}

private slots:
    void databaseRefusalIsShownAndTheProgramGoesOn() {
        m_prompt.errors.clear();
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked,
                         [] { throw DbError("CHECK constraint failed: Taccount"); });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(m_prompt.errors, QStringList{QStringLiteral("CHECK constraint failed: Taccount")});
        // The loop still runs: a later event is delivered.
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
    }

    // Every error Tesvor raises keeps its reason on the way to the display, never "未知错误".
    void everyKindOfErrorShowsItsReason_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("expression") << "expression"
                                    << "没有名为“客户”的数据集";
        QTest::newRow("function") << "function"
                                  << "参数“票据金额”不是金额：abc";
        QTest::newRow("write") << "write"
                               << "磁盘空间不足。";
        QTest::newRow("report") << "report"
                                << "报表模板文件“x.apt”是空的";
        QTest::newRow("export") << "export"
                                << "系统提示：无法写入文件 /tmp/收款.xls！\n没有写入权限。";
        QTest::newRow("money") << "money"
                               << "金额超出范围（最多 18 位数字，其中 2 位小数）";
    }
    void everyKindOfErrorShowsItsReason() {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        m_prompt.errors.clear();
        QTimer::singleShot(0, [kind] {
            if (kind == "expression")
                throw ExpressionError(QStringLiteral("没有名为“客户”的数据集"));
            if (kind == "function")
                throw FunctionError(QStringLiteral("参数“票据金额”不是金额：abc"));
            if (kind == "write")
                throw WriteFailure::fromErrorNumber(ENOSPC);
            if (kind == "report")
                throw ReportError(QStringLiteral("报表模板文件“x.apt”是空的"));
            if (kind == "export")
                throw ExportError(QStringLiteral("/tmp/收款.xls"), QStringLiteral("没有写入权限。"));
            Money::fromCents(Money::MaxCents + 1);
        });
        QTRY_COMPARE(m_prompt.errors, QStringList{shown});
    }

    // The engine's own text never reaches the screen; it goes to the program's log.
    void engineTextGoesToTheLog() {
        m_prompt.errors.clear();
        QTemporaryDir folder;
        static_cast<GuardedApplication*>(QCoreApplication::instance())->setLogFolder(folder.path());
        QTimer::singleShot(0, [] {
            throw DbError(QStringLiteral("数据库正被其他程序使用，请稍后再试。"), DbFailure::Busy,
                          QStringLiteral("database is locked（代码 5）"));
        });
        QTRY_COMPARE(m_prompt.errors, QStringList{QStringLiteral("数据库正被其他程序使用，请稍后再试。")});
        QFile log(QDir(folder.path()).filePath(QStringLiteral("tesvor.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("database is locked")));
        static_cast<GuardedApplication*>(QCoreApplication::instance())->setLogFolder({});
    }

    void anyErrorIsShown() {
        m_prompt.errors.clear();
        QTimer::singleShot(0, [] { throw std::runtime_error("磁盘已满"); });
        QTRY_COMPARE(m_prompt.errors, QStringList{QStringLiteral("磁盘已满")});
    }

private:
    FakePrompt& m_prompt;
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    FakePrompt prompt;
    app.setPrompt(&prompt);
    TestErrorDisplay test(prompt);
    return QTest::qExec(&test, argc, argv);
}

#include "test_widgets_error_display.moc"
