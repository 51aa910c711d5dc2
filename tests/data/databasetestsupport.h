#pragma once

#include "app/appsettings.h"
#include "data/cipherdatabase.h"
#include "data/tdatamodule1.h"
#include "support/testsupport.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

// Reads rows straight from a database file, apart from the code under test:
// the passphrase is handed to SQLCipher as it is.
inline QList<QStringList> readRows(const QString &path, const QString &password, const char *sql)
{
    QList<QStringList> rows;
    sqlite3 *db = cipherdatabase::openWithPassphrase(path, password);
    if (!db)
        return {{QStringLiteral("<no open>")}};
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
            rows << row;
        }
    } else {
        rows = {{QStringLiteral("<bad query>")}};
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return rows;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary data home with the default settings.
class DatabaseTest : public ::testing::Test
{
protected:
    DatabaseTest() { setAppSettings(AppSettings::defaults()); }
    ~DatabaseTest() override { DataModule1 = nullptr; }

    QString dbPath() const { return home.dataHome() + QStringLiteral("/tolmere/tolmereTexttoSpeechone.db"); }
    QString password() const { return AppSettings::defaults().databasePassword; }

    // A started data module, as the program entry leaves it.
    [[nodiscard]] std::unique_ptr<TDataModule1> start()
    {
        auto dm = std::make_unique<TDataModule1>();
        DataModule1 = dm.get();
        dm->DataModuleCreate();
        return dm;
    }

    // Runs one statement on the started module's file, as a caller would.
    int exec(const QString &sql, const QStringList &params = {})
    {
        DataModule1->openConnection();
        const int rc = DataModule1->ExecuteSql(sql, params);
        DataModule1->closeConnection();
        return rc;
    }

    QList<QStringList> rows(const char *sql) const { return readRows(dbPath(), password(), sql); }

    TempHome home;
    ScriptedPrompter prompter;
};
