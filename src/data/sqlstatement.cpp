/*
 * Thin helpers over sqlite3_prepare_v2 and sqlite3_bind_text that convert QString to UTF-8 and
 * report failure as nullptr or false.
 */
#include "data/sqlstatement.h"

#include <sqlite3.h>

namespace sqlstatement {

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    if (!db)
        return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt; // nullptr for text without a statement
}

bool bindTexts(sqlite3_stmt *stmt, const QStringList &values)
{
    // Fewer values than parameters is accepted, and the unbound parameters stay NULL.
    // SQLITE_TRANSIENT makes SQLite copy each value, because the QByteArray is destroyed at the
    // end of every iteration.
    if (values.size() > sqlite3_bind_parameter_count(stmt))
        return false;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values.at(i).toUtf8();
        if (sqlite3_bind_text(stmt, i + 1, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT)
            != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace sqlstatement
