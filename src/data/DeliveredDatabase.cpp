/*
 * Creates the delivered database and fills it with its initial user and bill-number prefixes.
 */
#include "data/DeliveredDatabase.h"

#include "data/Database.h"
#include "data/PasswordHash.h"
#include "data/Statement.h"

void DeliveredDatabase::create(const StoreAddress& address) {
    // The callback runs on the freshly created database to add its starting rows.
    Database::create(address, [](Database& db) {
        // The initial user gets all sixteen rights set to 1, and the password is stored only as
        // its hash.
        db
            .prepare(QStringLiteral(
                "INSERT INTO Tuser (Fuser, Fpass, Frecbill, Fpaybill, Frecdet, Fpaydet, Faccdet, Faccbal, "
                "Faccount, Fbanbill, Fvender, Fclient, Fuseman, Fsetacc, Fdesc, Fbankrec, Fcheque, "
                "Fvoucher) VALUES (?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"))
            .bindAll({InitialUser, PasswordHash::hash(InitialPassword)})
            .run();
        // The single settings row has Fkey 1. The current-number columns are left to their table
        // defaults.
        db.prepare(QStringLiteral(
                       "INSERT INTO Tbillnumber (Fkey, Frecbillprofix, Fpaybillprofix) VALUES (1, ?, ?)"))
            .bindAll({ReceiptPrefix, PaymentPrefix})
            .run();
    });
}
