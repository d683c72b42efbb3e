#include "widgets/LookupEdit.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {
QIcon ellipsisIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    p.setPen(Qt::NoPen);
    for (int x : {3, 8, 13})
        p.drawEllipse(QPointF(x, 11), 1.5, 1.5);
    return QIcon(pm);
}
} // namespace

LookupEdit::LookupEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_pick(addAction(ellipsisIcon(), QLineEdit::TrailingPosition)) {
    m_pick->setToolTip(QStringLiteral("选择 (F12)"));
    connect(m_pick, &QAction::triggered, this, &LookupEdit::buttonClicked);
}

void LookupEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        m_pick->setVisible(picks());
}

void LookupEdit::setPickOnly(bool pickOnly) {
    m_pickOnly = pickOnly;
    setReadOnly(pickOnly);
    m_pick->setVisible(picks());
}

void LookupEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A dialog opening over the window (the box's own pick among them) or a menu takes the
    // keyboard without the person leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLeft();
}

void LookupEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        if (picks())
            emit buttonClicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
