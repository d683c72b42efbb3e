#include "support/TestApp.h"

TestApp::TestApp()
    : platform(file.folder())
    , rep(functions, reportSeams, ReportSettings::listReports())
    , billRep(functions, reportSeams, ReportSettings::bankForms())
    , context{jdm, prompt, platform, rep, billRep, backups} {
    jdm.connect(file.path());
    jdm.context().loginUser = QStringLiteral("SA");
    jdm.context().signedIn = true;
    corp = jdm.makeDataset(QStringLiteral("Tcorp"));
    corp->open();
    repCorp = rep.registerDataset(QStringLiteral("单位信息"), corp.get());
    billRepCorp = billRep.registerDataset(QStringLiteral("单位信息"), corp.get());
}
