#include "data/cipherdatabase.h"

#include <QFile>

#include <openssl/evp.h>
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <utility>

namespace cipherdatabase {

namespace {

enum class KeyForm { Unknown, Raw, PassphraseOnly };

struct CachedKey {
    QByteArray raw;
    KeyForm form = KeyForm::Unknown;
};

std::mutex cacheMutex;
std::map<std::pair<QByteArray, QByteArray>, CachedKey> cache; // (password, salt)
std::map<QString, QByteArray> salts;                            // path -> salt last read

QByteArray fileSalt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(saltSize);
    return salt.size() == saltSize ? salt : QByteArray();
}

// The file is opened and closed around every operation. The "unix-excl" VFS
// takes one whole-file POSIX lock at the first lock of an open instead of a
// handful of fcntl calls per transaction, and keeps the usual locking between
// connections inside the process; other processes wait for the close, which
// comes at the end of the operation.
const char *vfsName()
{
    static const char *name = sqlite3_vfs_find("unix-excl") ? "unix-excl" : nullptr;
    return name;
}

// Opens the file, applies the key and reads the schema, which fails unless
// the key is the file's. Compiling a statement is enough to read the schema;
// running one would cost a second read transaction.
sqlite3 *openKeyed(const QString &path, const QByteArray &key, QString *error)
{
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, vfsName());
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    if (rc == SQLITE_OK) {
        sqlite3_stmt *probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
        sqlite3_finalize(probe);
    }
    if (rc == SQLITE_OK)
        return db;
    if (error)
        *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return nullptr;
}

} // namespace

QByteArray rawKey(const QString &password, const QByteArray &salt)
{
    const QByteArray pass = password.toUtf8();
    unsigned char key[keySize];
    PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), static_cast<int>(pass.size()),
                           reinterpret_cast<const unsigned char *>(salt.constData()),
                           static_cast<int>(salt.size()), kdfIterations, keySize, key);
    const QByteArray keyBytes(reinterpret_cast<const char *>(key), keySize);
    OPENSSL_cleanse(key, sizeof key);
    return "x'" + keyBytes.toHex().toUpper() + salt.toHex().toUpper() + "'";
}

sqlite3 *openWithPassphrase(const QString &path, const QString &password, QString *error)
{
    return openKeyed(path, password.toUtf8(), error);
}

namespace {

sqlite3 *openWithSalt(const QString &path, const QString &password, const QByteArray &salt, QString *error)
{
    CachedKey &entry = cache[{password.toUtf8(), salt}];
    if (entry.form != KeyForm::PassphraseOnly) {
        if (entry.raw.isEmpty())
            entry.raw = rawKey(password, salt);
        if (sqlite3 *db = openKeyed(path, entry.raw, error)) {
            entry.form = KeyForm::Raw;
            return db;
        }
        // Once the raw key has opened this salt, the passphrase cannot do better.
        if (entry.form == KeyForm::Raw)
            return nullptr;
    }
    // A file made with other key settings than the codec's defaults.
    sqlite3 *db = openWithPassphrase(path, password, error);
    if (db)
        entry.form = KeyForm::PassphraseOnly;
    return db;
}

} // namespace

sqlite3 *open(const QString &path, const QString &password, QString *error)
{
    std::lock_guard lock(cacheMutex);
    // The salt is remembered per path and read again only when the key fails,
    // in case the file was replaced meanwhile.
    auto known = salts.find(path);
    if (known != salts.end()) {
        if (sqlite3 *db = openWithSalt(path, password, known->second, error))
            return db;
        if (fileSalt(path) == known->second)
            return nullptr;
        salts.erase(known);
    }
    const QByteArray salt = fileSalt(path);
    if (salt.isEmpty()) // missing or too short: SQLite reports why
        return openWithPassphrase(path, password, error);
    sqlite3 *db = openWithSalt(path, password, salt, error);
    if (db)
        salts[path] = salt;
    return db;
}

void forgetDerivedKeys()
{
    std::lock_guard lock(cacheMutex);
    cache.clear();
    salts.clear();
}

} // namespace cipherdatabase
