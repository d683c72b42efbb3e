#include "widgets/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
QColor tint(IconKind kind) {
    switch (kind) {
    case IconKind::Add:
    case IconKind::Receipt:
    case IconKind::ReceiptDetail:
    case IconKind::Opening:
    case IconKind::Start:
        return QColor(0x5c, 0xc8, 0x6b);
    case IconKind::Delete:
    case IconKind::Exit:
    case IconKind::Payment:
    case IconKind::PaymentDetail:
    case IconKind::Close:
        return QColor(0xe8, 0x6a, 0x5c);
    case IconKind::Query:
    case IconKind::BankReconcile:
    case IconKind::Preview:
    case IconKind::Detail:
    case IconKind::Journal:
    case IconKind::Home:
        return QColor(0x5c, 0xa8, 0xe8);
    case IconKind::FormChosen:
        return QColor(0xf0, 0xa8, 0x3c);
    case IconKind::Export:
    case IconKind::Report:
    case IconKind::DailyReport:
    case IconKind::Backup:
    case IconKind::Restore:
    case IconKind::Compact:
        return QColor(0xe8, 0xb8, 0x4c);
    default:
        return QColor(0xc8, 0xcc, 0xd4);
    }
}

void drawGlyph(QPainter& p, IconKind kind) {
    const QColor c = tint(kind);
    QPen pen(c, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case IconKind::Add:
        p.drawLine(16, 6, 16, 26);
        p.drawLine(6, 16, 26, 16);
        break;
    case IconKind::Edit:
        p.drawLine(8, 24, 22, 10);
        p.drawLine(22, 10, 25, 13);
        p.drawLine(7, 26, 12, 25);
        break;
    case IconKind::Delete:
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    case IconKind::Query:
        p.drawEllipse(QPointF(14, 14), 7, 7);
        p.drawLine(19, 19, 26, 26);
        break;
    case IconKind::Export:
    case IconKind::Backup:
        p.drawLine(16, 5, 16, 19);
        p.drawLine(10, 13, 16, 19);
        p.drawLine(22, 13, 16, 19);
        p.drawLine(6, 24, 26, 24);
        break;
    case IconKind::AuditTrail:
        // A logbook whose lines are ticked off one by one.
        p.drawRect(QRectF(7, 5, 18, 22));
        for (int y : {11, 16, 21}) {
            p.drawLine(10, y, 12, y + 2);
            p.drawLine(12, y + 2, 14, y - 1);
            p.drawLine(17, y, 22, y);
        }
        break;
    case IconKind::Restore:
        p.drawLine(16, 22, 16, 8);
        p.drawLine(10, 14, 16, 8);
        p.drawLine(22, 14, 16, 8);
        p.drawLine(6, 26, 26, 26);
        break;
    case IconKind::Preview:
        p.drawEllipse(QRectF(5, 10, 22, 12));
        p.setBrush(c);
        p.drawEllipse(QPointF(16, 16), 3, 3);
        break;
    case IconKind::Print:
        p.drawRect(QRectF(6, 13, 20, 9));
        p.drawRect(QRectF(10, 6, 12, 7));
        p.drawRect(QRectF(10, 20, 12, 6));
        break;
    case IconKind::Design:
        p.drawRect(QRectF(6, 6, 20, 20));
        p.drawLine(6, 13, 26, 13);
        p.drawLine(13, 13, 13, 26);
        break;
    case IconKind::Exit:
        p.drawRect(QRectF(6, 6, 12, 20));
        p.drawLine(14, 16, 27, 16);
        p.drawLine(22, 11, 27, 16);
        p.drawLine(22, 21, 27, 16);
        break;
    case IconKind::Password:
    case IconKind::Login:
        p.drawEllipse(QPointF(11, 16), 5, 5);
        p.drawLine(16, 16, 27, 16);
        p.drawLine(23, 16, 23, 21);
        break;
    case IconKind::Home:
        p.drawLine(5, 16, 16, 6);
        p.drawLine(16, 6, 27, 16);
        p.drawRect(QRectF(9, 15, 14, 11));
        break;
    case IconKind::Mail:
        p.drawRect(QRectF(5, 9, 22, 15));
        p.drawLine(5, 9, 16, 18);
        p.drawLine(27, 9, 16, 18);
        break;
    case IconKind::Chat:
        p.drawRoundedRect(QRectF(5, 7, 22, 14), 4, 4);
        p.drawLine(10, 21, 9, 27);
        p.drawLine(9, 27, 16, 21);
        break;
    case IconKind::Receipt:
    case IconKind::Payment: {
        p.drawRect(QRectF(8, 5, 16, 22));
        const bool in = kind == IconKind::Receipt;
        p.drawLine(12, 16, 20, 16);
        if (in)
            p.drawLine(16, 12, 16, 20);
        break;
    }
    case IconKind::Detail:
        for (int y : {9, 16, 23})
            p.drawLine(8, y, 24, y);
        break;
    case IconKind::ReceiptDetail:
    case IconKind::PaymentDetail:
        // A list with the plus or minus of its bills beside it.
        for (int y : {8, 16, 24})
            p.drawLine(5, y, 15, y);
        p.drawLine(19, 16, 28, 16);
        if (kind == IconKind::ReceiptDetail)
            p.drawLine(23.5, 11.5, 23.5, 20.5);
        break;
    case IconKind::Text:
        // A capital T beside lines of text.
        p.drawLine(5, 7, 17, 7);
        p.drawLine(11, 7, 11, 25);
        for (int y : {15, 20, 25})
            p.drawLine(18, y, 27, y);
        break;
    case IconKind::Journal:
        p.drawRect(QRectF(7, 5, 18, 22));
        p.drawLine(11, 5, 11, 27);
        p.drawLine(15, 12, 21, 12);
        break;
    case IconKind::Report:
        p.drawLine(7, 26, 7, 6);
        p.drawLine(7, 26, 27, 26);
        p.drawLine(12, 26, 12, 18);
        p.drawLine(18, 26, 18, 11);
        p.drawLine(24, 26, 24, 15);
        break;
    case IconKind::DailyReport:
        // A page of the calendar with the day's bars.
        p.drawRect(QRectF(6, 7, 20, 19));
        p.drawLine(6, 12, 26, 12);
        p.drawLine(11, 4, 11, 9);
        p.drawLine(21, 4, 21, 9);
        p.drawLine(11, 23, 11, 19);
        p.drawLine(16, 23, 16, 16);
        p.drawLine(21, 23, 21, 18);
        break;
    case IconKind::BankReconcile:
        // Two columns of lines, ticked off against each other.
        p.drawLine(5, 8, 13, 8);
        p.drawLine(5, 14, 13, 14);
        p.drawLine(5, 20, 13, 20);
        p.drawLine(19, 8, 27, 8);
        p.drawLine(19, 14, 27, 14);
        p.drawLine(12, 25, 16, 28);
        p.drawLine(16, 28, 26, 19);
        break;
    case IconKind::Cheque:
        // A cheque slip: its stub cut off by a dashed line, the amount box and the signature.
        p.drawRect(QRectF(4, 9, 24, 15));
        p.setPen(QPen(c, 2, Qt::DashLine));
        p.drawLine(10, 9, 10, 24);
        p.setPen(pen);
        p.drawLine(14, 14, 20, 14);
        p.drawRect(QRectF(21, 12, 4, 4));
        p.drawLine(14, 20, 24, 20);
        break;
    case IconKind::Voucher:
        // A voucher: its head, the ruled lines of debit and credit, handed on by an arrow.
        p.drawRect(QRectF(4, 5, 18, 22));
        p.drawLine(7, 10, 19, 10);
        p.drawLine(7, 15, 19, 15);
        p.drawLine(7, 20, 19, 20);
        p.drawLine(13, 12, 13, 24);
        p.drawLine(22, 16, 29, 16);
        p.drawLine(26, 13, 29, 16);
        p.drawLine(26, 19, 29, 16);
        break;
    case IconKind::Subject:
        // The chart of subjects: a tree of codes.
        p.drawRect(QRectF(5, 5, 8, 5));
        p.drawLine(9, 10, 9, 24);
        p.drawLine(9, 16, 15, 16);
        p.drawLine(9, 24, 15, 24);
        p.drawRect(QRectF(15, 13.5, 12, 5));
        p.drawRect(QRectF(15, 21.5, 12, 5));
        break;
    case IconKind::Account:
        // A wallet with its clasp.
        p.drawRoundedRect(QRectF(5, 8, 22, 17), 3, 3);
        p.drawRoundedRect(QRectF(17, 13, 10, 7), 2, 2);
        p.drawPoint(QPointF(21, 16.5));
        break;
    case IconKind::Bank:
        p.drawLine(5, 12, 16, 6);
        p.drawLine(16, 6, 27, 12);
        for (int x : {9, 16, 23})
            p.drawLine(x, 14, x, 23);
        p.drawLine(5, 26, 27, 26);
        break;
    case IconKind::Vendor: {
        // A delivery van: the goods come from the vendor.
        p.drawRect(QRectF(4, 9, 15, 12));
        QPainterPath cab;
        cab.moveTo(19, 13);
        cab.lineTo(24, 13);
        cab.lineTo(28, 17);
        cab.lineTo(28, 21);
        cab.lineTo(19, 21);
        p.drawPath(cab);
        p.drawEllipse(QPointF(9, 24), 2.5, 2.5);
        p.drawEllipse(QPointF(23, 24), 2.5, 2.5);
        break;
    }
    case IconKind::Client:
        p.drawEllipse(QPointF(16, 11), 5, 5);
        p.drawArc(QRectF(6, 18, 20, 16), 0, 180 * 16);
        break;
    case IconKind::Users:
        // Two people: the users of the program.
        p.drawEllipse(QPointF(11, 11), 4, 4);
        p.drawArc(QRectF(3, 18, 16, 14), 0, 180 * 16);
        p.drawEllipse(QPointF(22, 9), 3.5, 3.5);
        p.drawArc(QRectF(17, 15, 12, 11), 0, 180 * 16);
        break;
    case IconKind::Opening:
        p.drawRect(QRectF(6, 8, 20, 18));
        p.drawLine(6, 14, 26, 14);
        p.drawLine(11, 5, 11, 10);
        p.drawLine(21, 5, 21, 10);
        break;
    case IconKind::Start: {
        QPainterPath triangle;
        triangle.moveTo(10, 6);
        triangle.lineTo(25, 16);
        triangle.lineTo(10, 26);
        triangle.closeSubpath();
        p.drawPath(triangle);
        break;
    }
    case IconKind::Close:
        p.drawRect(QRectF(6, 8, 20, 18));
        p.drawLine(10, 18, 14, 22);
        p.drawLine(14, 22, 22, 13);
        break;
    case IconKind::Undo:
        p.drawArc(QRectF(8, 8, 18, 16), 90 * 16, -240 * 16);
        p.drawLine(17, 8, 12, 5);
        p.drawLine(17, 8, 13, 12);
        break;
    case IconKind::RecycleBin:
        // A waste bin with its lid: the deleted bills wait in it.
        p.drawLine(6, 9, 26, 9);
        p.drawLine(13, 9, 13, 6);
        p.drawLine(13, 6, 19, 6);
        p.drawLine(19, 6, 19, 9);
        p.drawLine(8, 9, 10, 27);
        p.drawLine(10, 27, 22, 27);
        p.drawLine(22, 27, 24, 9);
        p.drawLine(13, 13, 13, 23);
        p.drawLine(19, 13, 19, 23);
        break;
    case IconKind::Compact:
        p.drawLine(16, 4, 16, 12);
        p.drawLine(12, 8, 16, 12);
        p.drawLine(20, 8, 16, 12);
        p.drawLine(16, 28, 16, 20);
        p.drawLine(12, 24, 16, 20);
        p.drawLine(20, 24, 16, 20);
        p.drawLine(6, 16, 26, 16);
        break;
    case IconKind::Register:
        p.drawRect(QRectF(7, 5, 18, 22));
        p.drawLine(11, 12, 21, 12);
        p.drawLine(11, 18, 17, 18);
        break;
    case IconKind::Form:
    case IconKind::FormChosen:
        // A long form with a line to fill and a row of amount boxes.
        p.drawRect(QRectF(3, 8, 26, 16));
        p.drawLine(7, 14, 17, 14);
        p.drawLine(17, 19, 26, 19);
        p.drawLine(20, 19, 20, 24);
        p.drawLine(23, 19, 23, 24);
        if (kind == IconKind::FormChosen) {
            p.setBrush(c);
            p.drawEllipse(QPointF(8, 20), 2, 2);
        }
        break;
    }
}
} // namespace

QIcon makeIcon(IconKind kind) {
    QIcon icon;
    for (int size : {32, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        drawGlyph(p, kind);
        icon.addPixmap(pm);
    }
    return icon;
}
