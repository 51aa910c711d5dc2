#pragma once

#include "voices/tvoicefavorite.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The queries of the program's tables. Stateless: create, call one operation,
// drop. Every operation opens the connection of DataModule1, runs one
// statement, reads the rows and closes the connection; it answers 1 or -1 and
// shows nothing. Values are bound and read as text.
class TclassSqlLite
{
public:
    // Custom names of the favourite voices in display order.
    int getfrivatevoicelist(QStringList &ss);
    // All fields of the favourite voice with that custom name; myvoice keeps
    // its values when no voice has the name.
    int getfrivatevoiceone(const QString &customername, TvoiceFavorite &myvoice);
    // Language names in stored order.
    int getlanguagelist(QStringList &ss);
    // Voice names of a language, type and sex, sorted.
    int getvoicenamelist(const QString &language, const QString &voice_type, const QString &voice_sex,
                         QStringList &ss);
    // Appends one new record per favourite voice in display order.
    int getvoiceFavoritelist(std::vector<std::unique_ptr<TvoiceFavorite>> &favoritelist);
    int deleteFavoritevoice(const QString &Id);
    // Runs the caller's statement with its parameters.
    int execute(const QString &SQL, const QStringList &parames);
    // The remembered sign-in (first row); empty texts when there is none.
    int checkiflogin(QString &ifautologin, QString &emailaccount, QString &password);
    int updateuserinfor(const QString &ifautologin, const QString &emailaccount, const QString &password);
};
