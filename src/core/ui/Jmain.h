// The main window: MDI frame with menu, toolbar, navigation bar and status bar. Its first
// activation asks for sign-in; without one the program ends.
#pragma once

#include "core/SignIn.h"
#include "data/StoreAddress.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

struct MakerLink;
class GuideWindow;
class QAction;
class QLabel;
class QMdiArea;
class NavigationBar;
class Platform;
class Prompt;
class TJdm;

class TJmain_frm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int StatusPanels = 8;
    // The last panel names the books: "本地文件 …" or "服务器 host:port/db".
    static constexpr int StorePanel = StatusPanels - 1;

    TJmain_frm(TJdm& jdm, Prompt& prompt, Platform& platform, QWidget* parent = nullptr);
    ~TJmain_frm() override;

    // What a navigation item does, by its name in the navigation table (an unknown name throws); an
    // item without an action says that its window is not there yet.
    void setItemAction(const QString& item, std::function<void()> action);
    QWidget* openChild(const QMetaObject& windowClass, const std::function<QWidget*()>& create);

    // Shows the sign-in dialog unless signed in; ends the program when it closes unsigned.
    void ensureSignedIn();
    void applySignIn(const SignInResult& result);
    // The organization's name in the status bar, after the profile was saved.
    void showCorpName(const QString& name);

    QString statusText(int panel) const;
    NavigationBar* navigation() const { return m_nav; }
    QMdiArea* mdiArea() const { return m_mdi; }
    // The books the program opens.
    StoreAddress store() const;

signals:
    // The sign-in succeeded and the context is loaded.
    void signedIn();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildNavigation();
    void buildStatusBar();
    void updateWindowCommands();
    void tile(Qt::Orientation orientation);
    void changePassword();
    // The user's guide beside the main window (F1); a guide that cannot be read is named in a message.
    void showGuide();
    void showAbout();
    void openLink(const MakerLink& link);

    TJdm& m_jdm;
    Prompt& m_prompt;
    Platform& m_platform;
    QMdiArea* m_mdi = nullptr;
    NavigationBar* m_nav = nullptr;
    QList<QLabel*> m_panels;
    QList<QAction*> m_windowCommands;
    QHash<QString, std::function<void()>> m_itemActions;
    QPointer<GuideWindow> m_guide;
    bool m_signingIn = false;
    bool m_signInEnded = false; // the dialog closed without a sign-in; the program is ending
};
