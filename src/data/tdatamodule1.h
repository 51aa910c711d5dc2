#pragma once

#include "data/sqlquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

// The program's one connection to its local encrypted database, the placing of
// the template database on first start, and the statement helpers through
// which every statement runs. Helpers answer 1 or -1 and never show anything.
// The connection is closed between operations: callers open it, call the
// helpers and close it again.
class TDataModule1
{
public:
    TDataModule1();
    ~TDataModule1();
    TDataModule1(const TDataModule1 &) = delete;
    TDataModule1 &operator=(const TDataModule1 &) = delete;

    // Full path of the database file; set by the first createconnect.
    QString databaseString;
    // The key of the database file (the setting in force at creation).
    QString databasePassword;

    // Creation: createconnect once; throws std::runtime_error("DateBase error")
    // when the test open fails.
    void DataModuleCreate();
    // Finds (and on first start writes) the database file and test-opens it.
    // 1, or -1 when the file does not open as a database under the password.
    // Failures to place the file throw std::runtime_error.
    int createconnect();
    // Sets databaseString; writes the template when no file is there. Returns
    // 1; throws std::runtime_error when the file cannot be written.
    int preparedatabasefile();

    int getdatasfromSql(const QString &sql, SqlQuery &query);
    int getdatasfromSql(const QString &sql, const QStringList &sqlparam, SqlQuery &query);
    int ExecuteSql(const QString &sql);
    int ExecuteSql(const QString &sql, const QStringList &sqlparam);
    // Runs sql once per parameter list, prepared once. Starts no transaction:
    // a caller that wants one wraps the batch in its own.
    int ExecuteSql(const QString &sql, const QList<QStringList> &sqlrows);
    // Compacts the file (VACUUM) on a connection of its own.
    int sweep();

    // The connection. openConnection throws std::runtime_error when the file
    // does not open; closing a closed connection does nothing.
    void openConnection();
    void closeConnection();
    bool connected() const { return m_db != nullptr; }

    // Called with the text of every statement a helper is asked to run.
    void setStatementObserver(std::function<void(const QString &)> observer) { m_observer = std::move(observer); }

    // The machine's folder for shared program data, without a trailing separator.
    static QString dataFolder();
    // Where the template lives inside the program, and its password.
    static QString templateResource();
    static QString templatePassword();

private:
    int runStatement(const QString &sql, const QStringList *sqlparam);
    int runQuery(const QString &sql, const QStringList *sqlparam, SqlQuery &query);
    void observe(const QString &sql) const;

    sqlite3 *m_db = nullptr;
    std::function<void(const QString &)> m_observer;
};

// The program's data module; the program entry creates it before the main
// window, tests point it at their own.
inline TDataModule1 *DataModule1 = nullptr;
