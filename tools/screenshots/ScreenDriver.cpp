#include "ScreenDriver.h"

#include "core/NavigationItems.h"
#include "core/ui/Jmain.h"
#include "io/TesvorError.h"
#include "widgets/NavigationBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {
// How long a dialog may take to appear before the run is given up, rather than waiting forever.
constexpr int DialogWaitMs = 10000;

QString withoutBlanks(QString text) {
    return text.remove(u' ').remove(u'&');
}

// Posted layouts, batches of rows and repaints have all happened once the queue stays empty a moment.
void settle() {
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void pollForDialog(const std::function<void(QWidget&)>& act, const QPointer<QWidget>& before,
                   const QElapsedTimer& waited) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
        settle();
        act(*modal);
        return;
    }
    if (waited.elapsed() > DialogWaitMs) {
        qFatal("tesvor-screenshots: no dialog appeared");
    }
    QTimer::singleShot(20, [act, before, waited] { pollForDialog(act, before, waited); });
}
} // namespace

ScreenDriver::ScreenDriver(TJmain_frm& main, QString outputFolder)
    : m_main(main)
    , m_folder(std::move(outputFolder)) {}

void ScreenDriver::clickItem(const QString& item) {
    const QList<NavigationGroup>& groups = NavigationItems::groups();
    for (int g = 0; g < groups.size(); ++g)
        for (const NavigationItem& i : groups[g].items)
            if (i.name == item)
                m_main.navigation()->setCurrentIndex(g);
    QToolButton* button = m_main.navigation()->item(item);
    if (!button)
        throw TesvorError(QStringLiteral("导航中没有 %1").arg(item));
    button->click();
    settle();
}

QAbstractButton& ScreenDriver::button(const QWidget& window, const QString& text) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (withoutBlanks(b->text()) == withoutBlanks(text) && b->isVisible())
            return *b;
    throw TesvorError(QStringLiteral("%1 中没有按钮“%2”").arg(window.objectName(), text));
}

void ScreenDriver::click(const QWidget& window, const QString& text) {
    button(window, text).click();
    settle();
}

void ScreenDriver::type(const QWidget& window, const QString& name, const QString& text) {
    QWidget* box = window.findChild<QWidget*>(name);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        // Leaving the box, as Tab would: lookups (an account's name, a description) follow it.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(line, &leave);
    } else if (auto* spin = qobject_cast<QSpinBox*>(box)) {
        spin->setValue(text.toInt());
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        combo->setCurrentText(text);
    } else {
        throw TesvorError(QStringLiteral("%1 中没有输入框 %2").arg(window.objectName(), name));
    }
}

void ScreenDriver::onNextDialog(std::function<void(QWidget&)> act) {
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QElapsedTimer waited;
    waited.start();
    QTimer::singleShot(0, [act = std::move(act), before, waited] { pollForDialog(act, before, waited); });
}

void ScreenDriver::save(QWidget& window, const QString& name) {
    settle();
    const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(file))
        throw TesvorError(QStringLiteral("无法写入 %1").arg(file));
    std::fprintf(stderr, "%s\n", qPrintable(file));
}

void ScreenDriver::saveMain(const QString& name) {
    save(m_main, name);
}
