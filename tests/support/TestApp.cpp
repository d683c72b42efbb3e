#include "support/TestApp.h"

#include <QDir>
#include <QFile>

TestApp::TestApp()
    : platform(file.folder())
    , rep(functions, reportSeams, ReportSettings::listReports())
    , billRep(functions, reportSeams, ReportSettings::bankForms())
    , context{jdm, prompt, platform, rep, billRep, backups} {
    jdm.connect(file.address());
    jdm.context().loginUser = QStringLiteral("SA");
    jdm.context().signedIn = true;
    corp = jdm.makeDataset(QStringLiteral("Tcorp"));
    corp->open();
    repCorp = rep.registerDataset(QStringLiteral("单位信息"), corp.get());
    billRepCorp = billRep.registerDataset(QStringLiteral("单位信息"), corp.get());
}

bool TestApp::shipTemplate(const QString& fileName) const {
    QDir(file.folder()).mkpath(QStringLiteral("report"));
    return QFile::copy(QStringLiteral(TESVOR_SOURCE_DIR "/report/") + fileName,
                       file.folder() + QStringLiteral("/report/") + fileName);
}

QStringList TestApp::previewTexts() const {
    QStringList texts;
    for (const PreparedPage& page : rep.pages().pages)
        for (const PlacedItem& item : page.items)
            texts << item.text;
    return texts;
}
