#include "masterdata/AccountLookup.h"

#include "data/Database.h"
#include "data/Statement.h"

QString AccountLookup::nameOf(Database& db, const QString& number) {
    Statement st = db.prepare(QStringLiteral("SELECT Fname FROM Taccount WHERE Fnumb = ?"));
    st.bind(1, number);
    return st.step() ? st.text(0) : QString();
}
