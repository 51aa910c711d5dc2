#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// Preparing and binding, shared by the query and the statement helpers.
namespace sqlstatement {

// The first statement of sql, or nullptr when it does not compile or holds
// no statement.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql);

// Binds values[i] as text to the statement's (i+1)-th parameter: parameters
// count in the order in which their names first appear. False when there are
// more values than parameters or SQLite refuses a value.
bool bindTexts(sqlite3_stmt *stmt, const QStringList &values);

} // namespace sqlstatement
