/*
 * Places the encrypted database file and owns the one connection, m_db. createconnect runs
 * preparedatabasefile on first use to set databaseString and, when no file exists, copy the
 * template out of the program's resources; it then test-opens the file and closes it again.
 * openConnection and closeConnection bracket each operation. The query and statement helpers first
 * pass the statement text to the observer, then run it on m_db and answer 1 or -1. sweep uses a
 * connection of its own.
 */
#include "data/tdatamodule1.h"

#include "app/appsettings.h"
#include "common/defaults.h"
#include "data/cipherdatabase.h"
#include "data/sqlstatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shlobj.h>
#endif

#include <sqlite3.h>

#include <stdexcept>

static void initTemplateResource()
{
    // The template is a resource of this static library; make sure the
    // linker keeps it.
    Q_INIT_RESOURCE(dbtemplate);
}

TDataModule1::TDataModule1()
    : databasePassword(appSettings().databasePassword)
{
    initTemplateResource();
}

TDataModule1::~TDataModule1()
{
    closeConnection();
}

QString TDataModule1::dataFolder()
{
#ifdef Q_OS_WIN
    wchar_t folder[MAX_PATH] = {};
    // If the folder lookup fails the result is empty, and preparedatabasefile then builds the path
    // "/tolmere/tolmereTexttoSpeechone.db".
    if (SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) == S_OK)
        return QDir::fromNativeSeparators(QString::fromWCharArray(folder));
    return {};
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Trailing slashes are removed, but a lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
#endif
}

QString TDataModule1::templateResource()
{
    return QStringLiteral(":/data/tolmereTexttoSpeechone.db");
}

QString TDataModule1::templatePassword()
{
    return QString::fromLatin1(voxtrellis::defaults::databasePassword);
}

int TDataModule1::preparedatabasefile()
{
    // Example: with a folder of "C:/ProgramData", the file is
    // "C:/ProgramData/tolmere/tolmereTexttoSpeechone.db".
    const QString folder = dataFolder() + QStringLiteral("/tolmere");
    databaseString = folder + QStringLiteral("/tolmereTexttoSpeechone.db");
    // An existing file is the user's: never checked, replaced or upgraded.
    if (QFileInfo::exists(databaseString))
        return 1;
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the folder " + folder.toStdString());

    QFile resource(templateResource());
    if (!resource.open(QIODevice::ReadOnly))
        throw std::runtime_error("The template database is missing from the program");
    const QByteArray bytes = resource.readAll();

    // Written whole or not at all: a half-written file would be taken for the
    // user's database on every later start.
    QSaveFile file(databaseString);
    // QSaveFile writes to a temporary file and only replaces the target on commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Cannot write " + databaseString.toStdString());

    // The template is keyed with the default password; a configured password
    // other than that takes its place at once.
    if (databasePassword != templatePassword()) {
        QString reason;
        sqlite3 *db = cipherdatabase::openWithPassphrase(databaseString, templatePassword(), &reason);
        const QByteArray key = databasePassword.toUtf8();
        // sqlite3_rekey re-encrypts the file under the configured password. It only runs when the
        // template opened, and a null db skips it.
        const bool rekeyed = db && sqlite3_rekey(db, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
        sqlite3_close_v2(db);
        if (!rekeyed) {
            // The file is removed so the next start writes a fresh template instead of keeping a
            // file the configured password cannot open.
            QFile::remove(databaseString);
            throw std::runtime_error("Cannot key the new database file: " + reason.toStdString());
        }
    }
    return 1;
}

int TDataModule1::createconnect()
{
    // preparedatabasefile runs only while databaseString is empty; its exceptions reach the
    // caller.
    if (databaseString.isEmpty())
        preparedatabasefile();
    closeConnection();
    sqlite3 *db = cipherdatabase::open(databaseString, databasePassword);
    if (!db)
        return -1;
    // The open is only a test: the connection stays closed until openConnection is called.
    sqlite3_close_v2(db);
    return 1;
}

void TDataModule1::DataModuleCreate()
{
    if (!connected() && createconnect() < 0)
        throw std::runtime_error("DateBase error");
}

void TDataModule1::openConnection()
{
    // Calling it while a connection is already open keeps that connection.
    if (m_db)
        return;
    if (databaseString.isEmpty())
        throw std::runtime_error("DateBase error");
    QString reason;
    m_db = cipherdatabase::open(databaseString, databasePassword, &reason);
    if (!m_db)
        throw std::runtime_error("Cannot open the database: " + reason.toStdString());
}

void TDataModule1::closeConnection()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void TDataModule1::observe(const QString &sql) const
{
    if (m_observer)
        m_observer(sql);
}

int TDataModule1::runQuery(const QString &sql, const QStringList *sqlparam, SqlQuery &query)
{
    // The observer sees the statement even when there is no connection and the call answers -1.
    observe(sql);
    if (!m_db)
        return -1;
    return query.open(m_db, sql, sqlparam) ? 1 : -1;
}

int TDataModule1::getdatasfromSql(const QString &sql, SqlQuery &query)
{
    return runQuery(sql, nullptr, query);
}

int TDataModule1::getdatasfromSql(const QString &sql, const QStringList &sqlparam, SqlQuery &query)
{
    return runQuery(sql, &sqlparam, query);
}

namespace {

// Steps a statement to its end; rows it may return are passed over.
bool runToEnd(sqlite3_stmt *stmt)
{
    int rc;
    // Rows that the statement returns are stepped past, so the whole statement runs to completion.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

} // namespace

int TDataModule1::runStatement(const QString &sql, const QStringList *sqlparam)
{
    observe(sql);
    // prepare returns nullptr for a null m_db, so running without an open connection answers -1.
    sqlite3_stmt *stmt = sqlstatement::prepare(m_db, sql);
    if (!stmt)
        return -1;
    // If binding fails, the statement is not run.
    const bool ok = (!sqlparam || sqlstatement::bindTexts(stmt, *sqlparam)) && runToEnd(stmt);
    sqlite3_finalize(stmt);
    return ok ? 1 : -1;
}

int TDataModule1::ExecuteSql(const QString &sql)
{
    return runStatement(sql, nullptr);
}

int TDataModule1::ExecuteSql(const QString &sql, const QStringList &sqlparam)
{
    return runStatement(sql, &sqlparam);
}

int TDataModule1::ExecuteSql(const QString &sql, const QList<QStringList> &sqlrows)
{
    observe(sql);
    sqlite3_stmt *stmt = sqlstatement::prepare(m_db, sql);
    if (!stmt)
        return -1;
    bool ok = true;
    for (const QStringList &row : sqlrows) {
        // Reset and cleared bindings give each row a fresh start: a shorter row leaves the
        // remaining parameters NULL rather than holding the previous row's values. The loop stops
        // at the first failing row, and rows already run stay applied. An empty sqlrows runs
        // nothing and answers 1.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!sqlstatement::bindTexts(stmt, row) || !runToEnd(stmt)) {
            ok = false;
            break;
        }
    }
    sqlite3_finalize(stmt);
    return ok ? 1 : -1;
}

int TDataModule1::sweep()
{
    observe(QStringLiteral("VACUUM"));
    // It opens its own connection from databaseString, whether or not m_db is open.
    sqlite3 *db = cipherdatabase::open(databaseString, databasePassword);
    if (!db)
        return -1;
    const int rc = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK ? 1 : -1;
}
