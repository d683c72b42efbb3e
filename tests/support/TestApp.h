// A signed-in program on a fresh delivered database with scripted seams: the context that
// windows are handed, as the program makes it, for window tests.
#pragma once

#include "data/Jdm.h"
#include "report/FakeReportSeams.h"
#include "report/FunctionTable.h"
#include "report/ReportComponent.h"
#include "support/FakeBackupMoments.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/TempDatabase.h"
#include "widgets/AppContext.h"

class TestApp {
public:
    TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // Copies the shipped template of that name into report/ beside the database, as the program
    // finds it; false when it could not be copied.
    bool shipTemplate(const QString& fileName) const;
    // The texts the last prepared report placed, page by page.
    QStringList previewTexts() const;

    TempDatabase file;
    TJdm jdm;
    FakePrompt prompt;
    FakePlatform platform;
    FunctionTable functions;
    FakeReportSeams reportSeams;
    ReportComponent rep;
    ReportComponent billRep;
    FakeBackupMoments backups;
    AppContext context;
    std::unique_ptr<Dataset> corp; // the organization profile, as templates see it after sign-in
    DatasetRegistration repCorp;
    DatasetRegistration billRepCorp;
};
