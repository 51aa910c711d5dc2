/*
 * Wraps one prepared SQLite statement as a forward-only cursor. open prepares and binds through
 * sqlstatement, records the column names and steps once, so the first row is current before the
 * caller reads. next steps again, and fieldByName reads the current row as UTF-8 text. A failing
 * step sets m_failed and eof together, and close finalizes the statement; the destructor also
 * calls close.
 */
#include "data/sqlquery.h"

#include "data/sqlstatement.h"

#include <sqlite3.h>

SqlQuery::~SqlQuery()
{
    close();
}

bool SqlQuery::open(sqlite3 *db, const QString &sql, const QStringList *params)
{
    // Reopening finalizes any earlier statement and clears its columns before the new one is
    // prepared.
    close();
    m_failed = false;
    m_stmt = sqlstatement::prepare(db, sql);
    if (!m_stmt)
        return false;
    if (params && !sqlstatement::bindTexts(m_stmt, *params)) {
        close();
        return false;
    }
    const int count = sqlite3_column_count(m_stmt);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, i)).toLower();
        if (!m_columns.contains(name)) // the first of equally named columns wins
            m_columns.insert(name, i);
    }
    // If this first step fails, the query is closed and open answers false, so callers never see a
    // half-opened query.
    step();
    if (m_failed) {
        close();
        return false;
    }
    return true;
}

void SqlQuery::step()
{
    const int rc = sqlite3_step(m_stmt);
    // m_eof becomes true on SQLITE_DONE and also on an error, so a caller's loop stops either way.
    m_eof = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_failed = true;
}

bool SqlQuery::next()
{
    if (!m_stmt || m_eof)
        return false;
    step();
    return !m_eof;
}

QString SqlQuery::fieldByName(const QString &name) const
{
    if (!m_stmt || m_eof)
        return {};
    const auto it = m_columns.constFind(name.toLower());
    if (it == m_columns.constEnd())
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, it.value()));
    const int bytes = sqlite3_column_bytes(m_stmt, it.value());
    // sqlite3_column_text gives null for SQL NULL, which yields an empty QString. The byte count
    // is taken after the text call so it measures the UTF-8 form.
    return text ? QString::fromUtf8(text, bytes) : QString();
}

void SqlQuery::close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_eof = true;
    m_columns.clear();
}
