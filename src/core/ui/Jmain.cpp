/*
 * Builds the program's main window, an MDI area with menus, a fixed toolbar, a navigation bar
 * docked on the left and eight permanent status panels, and then holds it behind sign-in. The
 * constructor clears the context's signed-in flag. Each activation while still unsigned queues
 * ensureSignedIn, which runs the sign-in dialog modally. On success it writes the result into the
 * status panels and the navigation visibility; without a sign-in it asks the platform to
 * terminate. Navigation clicks run the actions registered by item name through setItemAction, and
 * child windows opened through openChild keep the window commands enabled only while at least one
 * child exists.
 */
#include "core/ui/Jmain.h"

#include "core/MakerLinks.h"
#include "core/NavigationItems.h"
#include "core/UserGuide.h"
#include "core/ui/GuideWindow.h"
#include "core/ui/Jabout.h"
#include "core/ui/Jlogin.h"
#include "core/ui/Jpascha.h"
#include "data/Jdm.h"
#include "io/ProgramVersion.h"
#include "widgets/MdiChildren.h"
#include "widgets/NavigationBar.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

TJmain_frm::TJmain_frm(TJdm& jdm, Prompt& prompt, Platform& platform, QWidget* parent)
    : QMainWindow(parent)
    , m_jdm(jdm)
    , m_prompt(prompt)
    , m_platform(platform) {
    setObjectName(QStringLiteral("Jmain_frm"));
    setWindowTitle(QStringLiteral("Tesvor"));
    // Starting unsigned is what makes the first activation in changeEvent raise the sign-in
    // dialog.
    m_jdm.context().signedIn = false;

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TJmain_frm::updateWindowCommands);

    buildMenus();
    buildToolbar();
    buildNavigation();
    buildStatusBar();
    // No child exists yet, so this call disables every window command from the start.
    updateWindowCommands();
}

// Child windows still open when the window goes are hidden as it is destroyed, and the area then
// reports a change of the active window to a window whose members are gone.
TJmain_frm::~TJmain_frm() {
    disconnect(m_mdi, nullptr, this, nullptr);
}

void TJmain_frm::buildMenus() {
    QMenu* system = menuBar()->addMenu(QStringLiteral("系统"));
    QAction* password = system->addAction(QStringLiteral("密码更改"), this, &TJmain_frm::changePassword);
    password->setObjectName(QStringLiteral("pasmoditem"));
    system->addSeparator();
    // The toolbar's "退出" closes the window; the menu's does the same, as a person expects.
    system->addAction(QStringLiteral("退出系统"), this, &QWidget::close);

    QMenu* windows = menuBar()->addMenu(QStringLiteral("窗口"));
    // Every command made here lands in m_windowCommands, so updateWindowCommands can enable or
    // disable them all together; the hint serves as both status tip and tooltip.
    auto command = [&](const QString& text, const QString& hint, auto slot) {
        QAction* a = windows->addAction(text, this, slot);
        a->setStatusTip(hint);
        a->setToolTip(hint);
        m_windowCommands << a;
        return a;
    };
    command(QStringLiteral("层叠窗口"), QStringLiteral("Cascade"), [this] { m_mdi->cascadeSubWindows(); });
    windows->addSeparator();
    command(QStringLiteral("横排窗口"), QStringLiteral("Tile Horizontal"), [this] { tile(Qt::Horizontal); });
    command(QStringLiteral("竖排窗口"), QStringLiteral("Tile Vertical"), [this] { tile(Qt::Vertical); });
    windows->addSeparator();
    command(QStringLiteral("最小化窗口"), QStringLiteral("Minimize All"), [this] {
        for (QMdiSubWindow* sub : m_mdi->subWindowList())
            sub->showMinimized();
    });
    // The open child windows are listed again from the area each time the menu is about to show.
    connect(windows, &QMenu::aboutToShow, this,
            [this, windows] { MdiChildren::listWindows(*windows, *m_mdi); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助"));
    QAction* guide = help->addAction(QStringLiteral("用户手册"), this, &TJmain_frm::showGuide);
    guide->setObjectName(QStringLiteral("guideitem"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 also answers while a child window has the focus.
    guide->setShortcutContext(Qt::ApplicationShortcut);
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("关于"), this, &TJmain_frm::showAbout);
    about->setObjectName(QStringLiteral("aboutitem"));

    // Alt and a menu's letter open it; the captions stay as they are.
    const QList<std::pair<QMenu*, QKeySequence>> accessKeys{{system, QKeySequence(Qt::ALT | Qt::Key_S)},
                                                            {windows, QKeySequence(Qt::ALT | Qt::Key_W)},
                                                            {help, QKeySequence(Qt::ALT | Qt::Key_H)}};
    // The shortcuts are children of the window, so they live as long as it does; each one
    // activates its menu in the bar as a click on the title would.
    for (const auto& [menu, key] : accessKeys)
        new QShortcut(key, this, this, [this, menu] { menuBar()->setActiveAction(menu->menuAction()); });
}

void TJmain_frm::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setEnabled(false); // the toolbar cannot be closed
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(24, 24));
    // The toolbar is the connection's context, so the slots stop being called once the toolbar is
    // destroyed.
    auto button = [bar](const QString& text, IconKind icon, auto slot) {
        QAction* a = bar->addAction(makeIcon(icon), text);
        a->setToolTip(text);
        QObject::connect(a, &QAction::triggered, bar, slot);
        return a;
    };
    button(QStringLiteral("密码"), IconKind::Password, [this] { changePassword(); });
    bar->addSeparator();
    button(QStringLiteral("主页"), IconKind::Home, [this] { openLink(MakerLinks::HomePage); });
    button(QStringLiteral("邮件"), IconKind::Mail, [this] { openLink(MakerLinks::Mail); });
    button(QStringLiteral("QQ咨询"), IconKind::Chat, [this] { openLink(MakerLinks::Chat); });
    bar->addSeparator();
    button(QStringLiteral("退出"), IconKind::Exit, [this] { close(); });
}

void TJmain_frm::buildNavigation() {
    m_nav = new NavigationBar(this);
    for (const NavigationGroup& g : NavigationItems::groups()) {
        const int group = m_nav->addGroup(g.caption);
        for (const NavigationItem& i : g.items) {
            QToolButton* b = m_nav->addItem(group, i.name, i.caption, i.icon);
            // The item's name and caption are copied into the handler, so it does not depend on
            // the loop variables; the action is looked up at click time, so actions registered
            // later still apply.
            connect(b, &QToolButton::clicked, this, [this, name = i.name, caption = i.caption] {
                if (const auto action = m_itemActions.value(name))
                    action();
                else // a click always answers, also on an item whose window is not there yet
                    m_prompt.message(
                        QStringLiteral("系统提示：“%1”功能尚在开发中，暂不能使用！").arg(caption));
            });
        }
    }
    m_nav->setCurrentIndex(0);
    m_nav->setFixedWidth(97);
    QToolBar* dock = new QToolBar(QStringLiteral("导航"), this);
    dock->setObjectName(QStringLiteral("navigationDock"));
    dock->setMovable(false);
    dock->setFloatable(false);
    dock->toggleViewAction()->setEnabled(false);
    dock->addWidget(m_nav);
    addToolBar(Qt::LeftToolBarArea, dock);
}

void TJmain_frm::buildStatusBar() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    // A width of 0 gives a panel no fixed width, only a minimum of 60. Panels 1, 3 and 5 are
    // captions, and the values beside them (2 user, 4 period, 6 organization) are filled by
    // applySignIn and showCorpName; panel 7 holds the store.
    const int widths[StatusPanels] = {100, 60, 80, 0, 100, 80, 0, 0};
    const QString texts[StatusPanels] = {QStringLiteral("Version: %1").arg(programVersion()),
                                         QStringLiteral("登录用户"),
                                         {},
                                         QStringLiteral("期间"),
                                         {},
                                         QStringLiteral("使用单位"),
                                         {},
                                         store().displayText()};
    // The panels are permanent: a status bar hides its other fields while it shows a hint.
    for (int i = 0; i < StatusPanels; ++i) {
        auto* panel = new QLabel(texts[i], sb);
        panel->setObjectName(QStringLiteral("sbpanel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(60);
        // Permanent widgets keep the order in which they are added, so the index in m_panels
        // equals the panel number that statusText and applySignIn use.
        sb->addPermanentWidget(panel);
        m_panels << panel;
    }
    // Hints ("Cascade" and the like) get the rest of the bar, after the panels.
    auto* hint = new QLabel(sb);
    hint->setObjectName(QStringLiteral("sbhint"));
    // An ignored horizontal size policy lets a long hint be cut short instead of widening the
    // window.
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sb->addPermanentWidget(hint, 1);
    // Status tips reach the bar as temporary messages; this label shows each one in the space its
    // stretch of 1 gives it, and an empty message clears it.
    connect(sb, &QStatusBar::messageChanged, hint, &QLabel::setText);
}

// The panel number must be between 0 and StatusPanels - 1.
QString TJmain_frm::statusText(int panel) const {
    return m_panels.at(panel)->text();
}

StoreAddress TJmain_frm::store() const {
    return m_platform.store();
}

void TJmain_frm::setItemAction(const QString& item, std::function<void()> action) {
    // Checking against the navigation table makes a misspelt name fail at registration. A second
    // action for the same name replaces the first.
    if (!NavigationItems::contains(item))
        throw std::invalid_argument(QStringLiteral("导航中没有 %1").arg(item).toStdString());
    m_itemActions.insert(item, std::move(action));
}

QWidget* TJmain_frm::openChild(const QMetaObject& windowClass, const std::function<QWidget*()>& create) {
    QWidget* window = MdiChildren::open(*m_mdi, windowClass, create);
    // Only a window placed inside a QMdiSubWindow gets the hook; for any other parent the cast
    // yields null and nothing is connected.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        // The area forgets a closed window only after it is destroyed, so look again afterwards.
        connect(sub, &QObject::destroyed, this,
                [this] { QTimer::singleShot(0, this, &TJmain_frm::updateWindowCommands); });
    // This refresh covers the window just opened; the hook above covers its closing.
    updateWindowCommands();
    return window;
}

void TJmain_frm::updateWindowCommands() {
    const bool any = !m_mdi->subWindowList().isEmpty();
    for (QAction* a : m_windowCommands)
        a->setEnabled(any);
}

// Each child gets an equal share of the viewport. For example, with 3 children in a viewport 600
// pixels high, horizontal tiling places them at y 0, 200 and 400, each 200 high. The remainder of
// the integer division stays empty at the bottom or the right.
void TJmain_frm::tile(Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    if (subs.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = subs[i];
        // A minimized or maximized child is restored first so that it takes the geometry set next.
        sub->showNormal();
        if (orientation == Qt::Horizontal) {
            const int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            sub->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void TJmain_frm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_jdm.context().signedIn)
        QTimer::singleShot(0, this, &TJmain_frm::ensureSignedIn);
}

void TJmain_frm::ensureSignedIn() {
    // Each activation change queues a call, including the one when the modal dialog itself closes.
    // These guards stop a second dialog while one is open, and stop a new dialog once a failed
    // sign-in has started ending the program.
    if (m_jdm.context().signedIn || m_signingIn || m_signInEnded)
        return;
    m_signingIn = true;
    TJlogin_frm login(m_jdm, m_prompt, store(), this);
    login.exec();
    m_signingIn = false;
    // Success is judged by the context's flag, not by the return value of exec.
    if (!m_jdm.context().signedIn) {
        // The flag is set before terminate, so activations that arrive while the program is ending
        // do not reopen the dialog.
        m_signInEnded = true;
        m_platform.terminate();
        return;
    }
    applySignIn(login.result());
    emit signedIn();
}

void TJmain_frm::applySignIn(const SignInResult& result) {
    const SignInContext& ctx = m_jdm.context();
    // A null name leaves panel 6 unchanged, while an empty but non-null name clears it.
    if (!result.corpName.isNull())
        showCorpName(result.corpName);
    m_panels[2]->setText(ctx.loginUser);
    m_panels[4]->setText(SignIn::periodText(ctx.accYear, ctx.accMonth));
    // Visibility per item comes from the user's rights, whether the books were started, and
    // whether the store is a server. Names the bar has no button for are skipped by the null check
    // below.
    const QHash<QString, bool> visible = Rights::navigationVisibility(
        result.rights, result.booksStarted, m_jdm.store().kind() == StoreAddress::Kind::Server);
    for (auto it = visible.cbegin(); it != visible.cend(); ++it)
        if (QToolButton* item = m_nav->item(it.key()))
            item->setVisible(it.value());
}

void TJmain_frm::showCorpName(const QString& name) {
    m_panels[6]->setText(name);
}

void TJmain_frm::openLink(const MakerLink& link) {
    // The message may come after the desktop has tried; the window may be gone by then.
    QPointer<TJmain_frm> self(this);
    m_platform.openUrl(link.url, [self, text = link.unavailable] {
        if (self)
            self->m_prompt.message(text);
    });
}

void TJmain_frm::showGuide() {
    // m_guide is a QPointer and the window deletes itself on close, so after a close this is null
    // and F1 builds a new guide.
    if (m_guide) { // one guide window, brought forward where it was
        m_guide->showNormal();
        m_guide->raise();
        m_guide->activateWindow();
        return;
    }
    const QString file = UserGuide::file(m_platform.programFolder());
    auto* window = new GuideWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // An empty reason means the load succeeded. On failure the window is deleted at once, m_guide
    // stays null and the next F1 tries again.
    if (const QString reason = window->load(file); !reason.isEmpty()) {
        delete window;
        m_prompt.message(QStringLiteral("系统提示：无法打开用户手册 %1（%2）！")
                             .arg(QDir::toNativeSeparators(file), reason));
        return;
    }
    m_guide = window;
    window->show();
}

void TJmain_frm::showAbout() {
    // Modal and on the stack: the dialog is destroyed as soon as exec returns.
    TJabout_frm about(this);
    about.exec();
}

void TJmain_frm::changePassword() {
    TJpascha_frm dialog(m_jdm, m_prompt, this);
    dialog.exec();
}
