#include "app/ProgramWindow.h"

#include "app/Navigation.h"
#include "widgets/DesktopLook.h"
#include "widgets/GuardedApplication.h"
#include "widgets/Icons.h"

void prepareApplication(GuardedApplication& app, Prompt& prompt) {
    // No display name: Qt would append it to every caption the window system shows ("付款单 — Tesvor").
    // Message boxes take the application's name as their caption instead.
    QApplication::setApplicationName(QStringLiteral("Tesvor"));
    QApplication::setWindowIcon(makeIcon(IconKind::Bank));
    applyDesktopLook(app);
    app.setPrompt(&prompt);
}

ProgramWindow::ProgramWindow(Prompt& prompt, Platform& platform)
    : m_reports(prompt, platform)
    , m_backups(m_jdm, prompt)
    , m_context{m_jdm, prompt, platform, m_reports.rep(), m_reports.billRep(), m_backups}
    , m_main(m_jdm, prompt, platform) {
    QObject::connect(&m_main, &TJmain_frm::signedIn, &m_main, [this] {
        m_reports.signedIn(m_jdm);
        m_backups.followChanges();
    });
    connectNavigation(m_main, m_context);
}

void ProgramWindow::ending() {
    m_backups.atExit();
}
