#include "ModalDriver.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {
// A dialog the test failed to close would keep exec() waiting forever; close it so the test
// fails instead of hanging.
void closeIfStillOpen(QPointer<QWidget> dialog, int triesLeft) {
    if (!dialog || !dialog->isVisible())
        return;
    if (triesLeft == 0) {
        dialog->close();
        QTest::qFail("the dialog was left open", __FILE__, __LINE__);
        return;
    }
    QTimer::singleShot(10, [dialog, triesLeft] { closeIfStillOpen(dialog, triesLeft - 1); });
}

void poll(const std::function<void(QWidget*)>& act, int triesLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        modal->activateWindow();
        if (modal->isActiveWindow() || triesLeft == 0) {
            act(modal);
            closeIfStillOpen(modal, 500);
            return;
        }
    }
    if (triesLeft > 0)
        QTimer::singleShot(10, [act, triesLeft] { poll(act, triesLeft - 1); });
    else
        QTest::qFail("no dialog appeared", __FILE__, __LINE__);
}
} // namespace

void ModalDriver::whenShown(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] { poll(act, 500); });
}
