#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// A query that the caller walks after TDataModule1::getdatasfromSql opened
// it: the query stands on its first row (or at its end), each column is read
// by name as text, next() moves on, close() ends it. The caller owns it.
class SqlQuery
{
public:
    SqlQuery() = default;
    ~SqlQuery();
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    bool isOpen() const { return m_stmt != nullptr; }
    // True when there is no current row (no rows, walked past the last, or
    // reading the next row failed).
    bool eof() const { return m_eof; }
    // Moves to the next row; false at the end.
    bool next();
    // The current row's value of a column, named case-insensitively, as
    // text; "" for NULL, an unknown column or no current row.
    QString fieldByName(const QString &name) const;
    // True when reading a row failed after the query was opened.
    bool failed() const { return m_failed; }
    void close();

private:
    friend class TDataModule1;
    // Prepares sql on db, binds params (if any) in order as text and steps to
    // the first row. False on any error; the query is then closed.
    bool open(sqlite3 *db, const QString &sql, const QStringList *params);
    void step();

    sqlite3_stmt *m_stmt = nullptr;
    bool m_eof = true;
    bool m_failed = false;
    QHash<QString, int> m_columns; // lower-case name -> index
};
