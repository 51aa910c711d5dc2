// Builds the template database that the program writes out on first start:
// the five tables, the reference lists, the versions of those lists, one
// remembered sign-in row and three starting favourite voices, encrypted under
// the default database password.
//
// mktemplate <languages.txt> <voices.txt> <versions file> <output.db>

// The codec draws its salt and page IVs from OpenSSL's generator; the tool
// replaces that generator with a fixed stream so that the same lists always
// give the same file.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "common/defaults.h"
#include "data/referencelists.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Shared by every fixedBytes call and advanced once per 32-byte block. The stream carries on
// across calls and repeats identically on each run.
unsigned long long streamCounter = 0;

// Fills buf from SHA-256 digests of the seed, including its terminating NUL because sizeof counts
// it, followed by the counter's bytes in native order. For example, num 40 takes all 32 bytes of
// one digest and 8 of the next, and advances the counter twice.
int fixedBytes(unsigned char *buf, int num)
{
    static const char seed[] = "tolmere template";
    while (num > 0) {
        unsigned char block[sizeof seed + sizeof streamCounter];
        std::memcpy(block, seed, sizeof seed);
        std::memcpy(block + sizeof seed, &streamCounter, sizeof streamCounter);
        ++streamCounter;
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(block, sizeof block, digest);
        const int n = num < SHA256_DIGEST_LENGTH ? num : SHA256_DIGEST_LENGTH;
        std::memcpy(buf, digest, static_cast<size_t>(n));
        buf += n;
        num -= n;
    }
    return 1;
}

// Returning 1 tells OpenSSL the generator is seeded, so it draws bytes without first asking for
// seeding.
int fixedStatus()
{
    return 1;
}

// The RAND_METHOD fields are seed, bytes, cleanup, add, pseudorand and status. fixedBytes serves
// both bytes and pseudorand, and the seed, cleanup and add slots are empty.
RAND_METHOD fixedMethod = {nullptr, fixedBytes, nullptr, nullptr, fixedBytes, fixedStatus};

// Reads the whole file as UTF-8. If the file cannot be opened, it throws with the path, which main
// reports before removing the output.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Owns one SQLite handle and turns every failing call into a runtime_error carrying SQLite's
// message. Copying is deleted so that only one object closes the handle.
class Database
{
public:
    // The key is set right after opening and before any statement, so the codec encrypts every
    // page it writes.
    explicit Database(const QString &path)
    {
        const QByteArray file = path.toUtf8();
        if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail("open");
        const QByteArray key(voxtrellis::defaults::databasePassword);
        if (sqlite3_key(m_db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
            fail("key");
    }
    ~Database() { sqlite3_close_v2(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // sqlite3_exec runs every statement in the text, which lets the whole schema string create the
    // five tables in one call.
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }

    // Prepares the statement once and, for each row, resets it and binds the row's texts to
    // parameters 1, 2 and so on in order. SQLITE_TRANSIENT makes SQLite copy each value, because
    // the QByteArray is destroyed at the end of the inner iteration.
    void insert(const char *sql, const QList<QStringList> &rows)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            fail(sql);
        for (const QStringList &row : rows) {
            sqlite3_reset(stmt);
            for (int i = 0; i < row.size(); ++i) {
                const QByteArray value = row.at(i).toUtf8();
                sqlite3_bind_text(stmt, i + 1, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            }
            // The statement is finalized before throwing, so an error does not leave it open on
            // the handle.
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                sqlite3_finalize(stmt);
                fail(sql);
            }
        }
        sqlite3_finalize(stmt);
    }

private:
    // Marked noreturn, so callers need no code after a failed check.
    [[noreturn]] void fail(const char *what)
    {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3 *m_db = nullptr;
};

// customname is UNIQUE, so two starting favourites may not share a name, and orderid is NUMERIC so
// the favourites sort by number.
const char schema[] = R"(
CREATE TABLE googleVoiceList (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  customname TEXT UNIQUE,
  language TEXT,
  sex TEXT,
  voivetype TEXT,
  voicename TEXT,
  speed TEXT,
  pitch TEXT,
  volume TEXT,
  Profiles TEXT,
  orderid NUMERIC);
CREATE TABLE googleLanguageList (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Languagename TEXT,
  languagecode TEXT);
CREATE TABLE googleSoundList (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  languagecode TEXT,
  voicename TEXT,
  sex TEXT,
  voicetype TEXT,
  languagename TEXT);
CREATE TABLE userinfo (
  emailaccount TEXT,
  password TEXT,
  ifautologin TEXT);
CREATE TABLE appversion (
  databaseversion TEXT,
  googleLanguageListversion TEXT,
  googleSoundListversion TEXT);
)";

struct Pick {
    QString languagecode;
    // An empty sex matches a voice of either sex.
    QString sex; // empty: any
};

// Three voices a new user can start with: US English female and male and a
// British English voice, or whatever the lists offer first when they lack one.
QList<QStringList> startingFavourites(const QList<referencelists::LanguageEntry> &languages,
                                      QList<referencelists::VoiceEntry> voices)
{
    // When a language code appears twice, the first name listed is kept.
    QMap<QString, QString> names;
    for (const auto &l : languages)
        if (!names.contains(l.languagecode))
            names.insert(l.languagecode, l.languagename);
    // Sorting by voicename makes each pick deterministic: the first matching name wins, and
    // stable_sort keeps the file order for equal names.
    std::stable_sort(voices.begin(), voices.end(),
                     [](const auto &a, const auto &b) { return a.voicename < b.voicename; });

    const Pick wanted[] = {{QStringLiteral("en-US"), QStringLiteral("Female")},
                           {QStringLiteral("en-US"), QStringLiteral("Male")},
                           {QStringLiteral("en-GB"), QString()}};
    QList<QStringList> rows;
    QStringList used, customnames;
    // Takes a voice as the next favourite, named "<language name> <sex>" (for example "English
    // Male"), or by its voicename if that name is already taken. Speed is "1", pitch and volume
    // are "0", and the profile is empty. orderid is the 1-based position, because rows.size() is
    // read before the append.
    auto take = [&](const referencelists::VoiceEntry &v) {
        const QString language = names.value(v.languagecode);
        QString customname = language + QLatin1Char(' ') + v.sex;
        if (customnames.contains(customname))
            customname = v.voicename;
        used << v.voicename;
        customnames << customname;
        rows.append({customname, language, v.sex, v.voicetype, v.voicename, QStringLiteral("1"), QStringLiteral("0"),
                     QStringLiteral("0"), QString(), QString::number(rows.size() + 1)});
    };
    // A voice qualifies only if its language is in the language list and it has not already been
    // taken.
    auto usable = [&](const referencelists::VoiceEntry &v) {
        return names.contains(v.languagecode) && !used.contains(v.voicename);
    };
    // Each wish takes at most one voice, the first usable match in name order; a wish with no
    // match is simply skipped.
    for (const Pick &p : wanted) {
        for (const auto &v : voices) {
            if (usable(v) && v.languagecode == p.languagecode && (p.sex.isEmpty() || v.sex == p.sex)) {
                take(v);
                break;
            }
        }
    }
    // Fills the remaining places, up to three, with any usable voice in name order. If the lists
    // offer fewer usable voices, fewer rows are written.
    for (const auto &v : voices) {
        if (rows.size() >= 3)
            break;
        if (usable(v))
            take(v);
    }
    return rows;
}

void build(const QString &languagesPath, const QString &voicesPath, const QString &versionsPath,
           const QString &output)
{
    const auto languages = referencelists::parseLanguageList(readText(languagesPath));
    const auto voices = referencelists::parseVoiceList(readText(voicesPath));
    const auto versions = referencelists::parseVersionDocument(readText(versionsPath));
    // Empty lists are rejected before the output file is touched.
    if (languages.isEmpty() || voices.isEmpty())
        throw std::runtime_error("the reference lists are empty");

    // Any old file is deleted first, because its tables would make CREATE TABLE fail and it would
    // already hold a salt.
    QFile::remove(output);
    Database db(output);
    // Everything is written in one transaction. If any step throws, COMMIT is never reached, and
    // main deletes the file.
    db.exec("BEGIN");
    db.exec(schema);

    QList<QStringList> rows;
    for (const auto &l : languages)
        rows.append({l.languagename, l.languagecode});
    db.insert("insert into googleLanguageList (Languagename,languagecode) values (:a1,:a2)", rows);

    rows.clear();
    for (const auto &v : voices)
        rows.append({v.languagecode, v.voicename, v.sex, v.voicetype});
    db.insert("insert into googleSoundList (languagecode,voicename,sex,voicetype) values (:a1,:a2,:a3,:a4)", rows);
    // Copies each voice's language name from the language list by code, taking the first match
    // when codes repeat. Voices whose code has no language keep a NULL name.
    db.exec("UPDATE googleSoundList SET languagename = (select languagename from googleLanguageList where "
            "googleLanguageList.languagecode=googleSoundList.languagecode limit 1) where exists(select* from "
            "googleLanguageList where googleLanguageList.languagecode= googleSoundList.languagecode)");

    // One sign-in row with an empty account and password, and ifautologin "2".
    db.insert("insert into userinfo (emailaccount,password,ifautologin) values (:a1,:a2,:a3)",
              {{QString(), QString(), QStringLiteral("2")}});
    // The versions are looked up under bracketed keys, and any key missing from the document is
    // written as an empty text.
    db.insert("insert into appversion (databaseversion,googleLanguageListversion,googleSoundListversion) "
              "values (:a1,:a2,:a3)",
              {{versions.value(QStringLiteral("[databaseversion]")),
                versions.value(QStringLiteral("[googleLanguageListversion]")),
                versions.value(QStringLiteral("[googleSoundListversion]"))}});
    db.insert("insert into googleVoiceList (customname,language,sex,voivetype,voicename,speed,pitch,volume,Profiles,"
              "orderid) values (:a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8,:a9,:a10)",
              startingFavourites(languages, voices));
    db.exec("COMMIT");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mktemplate <languages.txt> <voices.txt> <versions> <output.db>\n");
        return 2;
    }
    // The generator is replaced before any database is opened, so the codec's salt and page IVs
    // come from the fixed stream.
    RAND_set_rand_method(&fixedMethod);
    const QString output = QString::fromLocal8Bit(argv[4]);
    try {
        build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
              output);
    } catch (const std::exception &e) {
        // Deletes the half-written file on any failure, so a failed run leaves no output.
        QFile::remove(output);
        std::fprintf(stderr, "mktemplate: %s\n", e.what());
        return 1;
    }
    return 0;
}
