#include "app/ReportComponents.h"
#include "core/SignIn.h"
#include "data/Jdm.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

class TestReportComponents : public QObject {
    Q_OBJECT
private slots:
    void settingsOfTheTwoComponents() {
        FakePrompt prompt;
        FakePlatform platform;
        ReportComponents reports(prompt, platform);
        const auto& repButtons = reports.rep().settings().previewButtons;
        const auto& billButtons = reports.billRep().settings().previewButtons;
        QVERIFY(repButtons.contains(PreviewButton::PrintAll));
        QVERIFY(!billButtons.contains(PreviewButton::PrintAll));
        QVERIFY(!billButtons.contains(PreviewButton::PrintCurrentPage));
        QVERIFY(!reports.rep().settings().showProgress);
        QVERIFY(reports.billRep().settings().showProgress);
        QCOMPARE(reports.rep().settings().previewTitle, QStringLiteral("Anycell Report 打印预览"));
        QCOMPARE(reports.rep().settings().designerTitle, QStringLiteral("Anycell Report 报表编辑器"));
        for (const char* name : {"YearOfbill", "MonthOfbill", "DayOfbill", "DateOfbill", "AmountOfBill",
                                 "OneOfAmount", "ENAmountOfBill", "CapitalAmount"})
            QVERIFY2(reports.billRep().functions().find(QString::fromLatin1(name)), name);
    }

    void printingWithoutPrinterWarnsThroughThePrompt() {
        FakePrompt prompt;
        FakePlatform platform;
        platform.printer = false;
        ReportComponents reports(prompt, platform);
        reports.rep().print();
        QCOMPARE(prompt.said, QStringList{QStringLiteral("警告|未安装打印机")});
    }

    // The preview's confirmation of a written file is the program's plain message.
    void messagesGoThroughThePrompt() {
        FakePrompt prompt;
        FakePlatform platform;
        ReportComponents reports(prompt, platform);
        reports.rep().seams().message(QStringLiteral("导出PDF"),
                                      QStringLiteral("系统提示：已导出PDF文件“a.pdf”！"));
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示：已导出PDF文件“a.pdf”！")});
    }

    void organizationProfileIsSeenAfterSignIn() {
        TempDatabase t;
        t.exec(QStringLiteral("INSERT INTO Tcorp (Fname) VALUES ('兴业公司')"));
        TJdm jdm;
        QVERIFY(!SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915")).refusal);
        FakePrompt prompt;
        FakePlatform platform;
        ReportComponents reports(prompt, platform);
        reports.signedIn(jdm);
        for (ReportComponent* c : {&reports.rep(), &reports.billRep()}) {
            QCOMPARE(c->datasets().size(), 1);
            QCOMPARE(c->datasets()[0].first, QStringLiteral("单位信息"));
            ReportDataSource* corp = c->datasets()[0].second;
            QCOMPARE(corp->reportRowCount(), 1);
            QCOMPARE(corp->reportValue(0, 0).toString(), QStringLiteral("兴业公司"));
        }
    }
};

TESVOR_TEST_MAIN(TestReportComponents)
#include "test_report_components.moc"
