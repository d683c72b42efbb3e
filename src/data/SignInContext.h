// Who is signed in and which accounting period is current; loaded once at sign-in.
#pragma once

#include <QDate>
#include <QString>

struct SignInContext {
    QString loginUser;
    quint16 accYear = 0;
    quint16 accMonth = 0;
    QDate accStartDate;
    QDate accEndDate;
    bool signedIn = false;
};
