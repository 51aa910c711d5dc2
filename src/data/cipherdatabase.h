#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// Opening the encrypted database file. SQLCipher derives the page key from the
// password with PBKDF2 on every open, which costs tens of milliseconds; the
// program opens and closes the file around every operation, so the key is
// derived once per password and file salt and then handed to SQLCipher in its
// raw form.
namespace cipherdatabase {

// PBKDF2-HMAC-SHA1 iterations of the codec's default settings.
inline constexpr int kdfIterations = 64000;
inline constexpr int saltSize = 16;
inline constexpr int keySize = 32;

// Opens an existing database file for reading and writing under the password
// and proves the key by reading the schema. Returns nullptr on any failure,
// with SQLite's reason in *error when given.
sqlite3 *open(const QString &path, const QString &password, QString *error = nullptr);

// The same, but always lets SQLCipher derive the key from the password itself.
sqlite3 *openWithPassphrase(const QString &path, const QString &password, QString *error = nullptr);

// SQLCipher's raw key text "x'<key hex><salt hex>'" for a password and salt.
QByteArray rawKey(const QString &password, const QByteArray &salt);

// Drops every derived key, so the next open derives again.
void forgetDerivedKeys();

} // namespace cipherdatabase
