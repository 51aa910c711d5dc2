/*
 * Tests the data module that creates, opens and queries the SQLCipher-encrypted database, and the
 * TclassSqlLite calls built on it. Each test gets a fresh DatabaseTest home; start() creates the
 * module, registers it as DataModule1 and writes the template on first start, after which callers
 * open and close the connection around statements. Results are checked through readRows, which
 * opens the file with the passphrase apart from the module, and through the file's raw bytes,
 * which must not begin with the plain SQLite header. Local helpers build files with another key,
 * no key or no database at all, to check that opening fails and leaves them untouched.
 */
#include "databasetestsupport.h"

#include "data/sqlquery.h"
#include "data/tclasssqllite.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Builds a database file outside the module; an empty key leaves it unencrypted. The ASSERTs
// return only from this helper, so callers carry on after a failure here.
void createDatabase(const QString &path, const QByteArray &key, const char *sql)
{
    QDir().mkpath(QFileInfo(path).path());
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    if (!key.isEmpty()) {
        // The key is set before the first statement, so every page written is encrypted with it.
        ASSERT_EQ(sqlite3_key(db, key.constData(), static_cast<int>(key.size())), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// True only if the file reads as plain SQLite: with no key, the query on sqlite_master fails for
// an encrypted file.
bool opensWithoutKey(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const bool ok = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

TEST_F(DatabaseTest, FirstStartCreatesFolderAndWritesTheEncryptedTemplate)
{
    // The data folder must not exist yet, so the test shows that start() creates it.
    ASSERT_FALSE(QFileInfo::exists(home.dataHome() + "/tolmere"));
    auto dm = start();

    EXPECT_EQ(dm->databaseString, dbPath());
    ASSERT_TRUE(QFileInfo::exists(dbPath()));
    // start() leaves the connection closed once the file is in place.
    EXPECT_FALSE(dm->connected());
    const QByteArray bytes = fileBytes(dbPath());
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    QFile resource(TDataModule1::templateResource());
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    // The written file equals the template resource byte for byte, so the template is shipped
    // already encrypted.
    EXPECT_EQ(bytes, resource.readAll());

    EXPECT_EQ(rows("select count(*) from userinfo"), QList<QStringList>{{"1"}});
    // A wrong passphrase and no key at all both fail to open the new file.
    EXPECT_EQ(readRows(dbPath(), "not the password", "select count(*) from userinfo"),
              QList<QStringList>{{"<no open>"}});
    EXPECT_FALSE(opensWithoutKey(dbPath()));
    EXPECT_TRUE(prompter.errors.isEmpty());
}

TEST_F(DatabaseTest, TemplateHoldsOneSignInRowVersionsListsAndThreeFavourites)
{
    auto dm = start();
    // The template's single sign-in row has empty account and password and ifautologin 2.
    EXPECT_EQ(rows("select emailaccount,password,ifautologin from userinfo"), (QList<QStringList>{{"", "", "2"}}));
    const auto versions = rows("select databaseversion,googleLanguageListversion,googleSoundListversion from appversion");
    ASSERT_EQ(versions.size(), 1);
    EXPECT_FALSE(versions[0][1].isEmpty());
    EXPECT_FALSE(versions[0][2].isEmpty());
    EXPECT_GT(rows("select Languagename from googleLanguageList").size(), 0);
    // Every voice whose language is listed carries that language's name.
    EXPECT_EQ(rows("select count(*) from googleSoundList s join googleLanguageList l on l.languagecode=s.languagecode "
                   "where s.languagename is not l.Languagename"),
              QList<QStringList>{{"0"}});
    EXPECT_EQ(rows("select count(*) from googleSoundList where sex not in ('Female','Male') or voicetype=''"),
              QList<QStringList>{{"0"}});

    std::vector<std::unique_ptr<TvoiceFavorite>> favourites;
    // Returns 1 on success; the three favourites come back in orderid order 1, 2, 3, matching i +
    // 1.
    ASSERT_EQ(TclassSqlLite().getvoiceFavoritelist(favourites), 1);
    ASSERT_EQ(favourites.size(), 3u);
    QStringList names;
    for (size_t i = 0; i < favourites.size(); ++i) {
        const TvoiceFavorite &v = *favourites[i];
        EXPECT_EQ(v.orderid, QString::number(i + 1));
        EXPECT_EQ(v.speakingRate, "1");
        EXPECT_EQ(v.pitch, "0");
        EXPECT_EQ(v.volumeGainDb, "0");
        EXPECT_EQ(v.Voice_Profiles, "");
        // The voice editor can offer each starting voice.
        QStringList offered;
        // Each favourite's voice name must be among those offered for its language, type and sex.
        ASSERT_EQ(TclassSqlLite().getvoicenamelist(v.language, v.Voice_type, v.Voice_sex, offered), 1);
        EXPECT_TRUE(offered.contains(v.Voice_name)) << v.Voice_name.toStdString();
        names << v.customname;
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 3);
}

TEST_F(DatabaseTest, SecondStartUsesTheExistingFileUnchanged)
{
    {
        // Kept in its own scope so the first module is destroyed before the second start.
        auto first = start();
        ASSERT_EQ(TclassSqlLite().updateuserinfor("1", "me@example.org", "0cc175b9c0f1b6a831c399e269772661"), 1);
        ASSERT_EQ(exec("delete from googleVoiceList"), 1);
        ASSERT_EQ(exec("insert into googleVoiceList (customname,orderid) values (:a1,:a2)", {"Mine", "1"}), 1);
    }
    const QByteArray before = fileBytes(dbPath());

    auto second = start();
    // The second start leaves the file's bytes unchanged, so the template is not written over an
    // existing file.
    EXPECT_EQ(fileBytes(dbPath()), before);
    QStringList favourites;
    ASSERT_EQ(TclassSqlLite().getfrivatevoicelist(favourites), 1);
    EXPECT_EQ(favourites, QStringList{"Mine"});
    QString autologin, email, digest;
    ASSERT_EQ(TclassSqlLite().checkiflogin(autologin, email, digest), 1);
    EXPECT_EQ(autologin, "1");
    EXPECT_EQ(email, "me@example.org");
    EXPECT_EQ(digest, "0cc175b9c0f1b6a831c399e269772661");
}

// what names the test instance; make writes the bad file at the given path.
struct BadFile {
    const char *what;
    std::function<void(const QString &)> make;
};

class BadDatabaseFile : public DatabaseTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(BadDatabaseFile, TestOpenFailsWithDateBaseErrorAndTheFileStays)
{
    GetParam().make(dbPath());
    const QByteArray before = fileBytes(dbPath());

    TDataModule1 dm;
    // createconnect reports the bad file with -1 and stays disconnected, while DataModuleCreate
    // turns the same failure into a std::runtime_error.
    EXPECT_EQ(dm.createconnect(), -1);
    EXPECT_FALSE(dm.connected());
    TDataModule1 again;
    try {
        again.DataModuleCreate();
        // Reached only when DataModuleCreate returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "DateBase error");
    }
    EXPECT_EQ(fileBytes(dbPath()), before);
    EXPECT_TRUE(prompter.errors.isEmpty()); // the program entry shows it, not the module
}

// Three bad files: keyed with another password, plain text, and unencrypted SQLite; each instance
// is named after its what field.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDatabaseFile,
    ::testing::Values(
        BadFile{"OtherPassword",
                [](const QString &p) { createDatabase(p, "another password", "create table t(a); insert into t values(1)"); }},
        BadFile{"NotADatabase",
                [](const QString &p) {
                    // Makes the parent folder itself, since this maker does not go through
                    // createDatabase.
                    QDir().mkpath(QFileInfo(p).path());
                    QFile f(p);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(QByteArray("This is a text file, not a database at all.\n").repeated(40));
                }},
        BadFile{"Unencrypted", [](const QString &p) { createDatabase(p, {}, "create table t(a)"); }}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(DatabaseTest, AConfiguredPasswordKeysTheNewFile)
{
    AppSettings s = AppSettings::defaults();
    // The configured password, not the default, keys a newly created file; the default then cannot
    // open it, yet TclassSqlLite still reads the languages.
    s.databasePassword = "a password of my own";
    setAppSettings(s);
    auto dm = start();
    EXPECT_EQ(readRows(dbPath(), "a password of my own", "select ifautologin from userinfo"),
              QList<QStringList>{{"2"}});
    EXPECT_EQ(readRows(dbPath(), password(), "select ifautologin from userinfo"), QList<QStringList>{{"<no open>"}});
    QStringList languages;
    EXPECT_EQ(TclassSqlLite().getlanguagelist(languages), 1);
    EXPECT_FALSE(languages.isEmpty());
}

TEST_F(DatabaseTest, UnwritableFolderIsAnErrorOfItsOwn)
{
    // A file where the folder should be.
    QFile blocker(home.dataHome() + "/tolmere");
    // A plain file at the folder's path makes createconnect throw instead of returning -1 as for a
    // bad database file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TDataModule1 dm;
    EXPECT_THROW(dm.createconnect(), std::runtime_error);
}

TEST_F(DatabaseTest, InvalidSqlAndMissingConnectionGiveMinusOne)
{
    auto dm = start();
    SqlQuery q;
    // Without openConnection, both reading and executing return -1.
    EXPECT_EQ(dm->getdatasfromSql("select * from userinfo", q), -1); // connection closed
    EXPECT_EQ(dm->ExecuteSql("delete from userinfo"), -1);
    dm->openConnection();
    // A syntax error, a missing table, one value too many for the placeholders and a malformed
    // empty batch each give -1; nothing is written and no prompt is shown.
    EXPECT_EQ(dm->getdatasfromSql("selec * from userinfo", q), -1);
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(dm->getdatasfromSql("select * from nosuchtable", QStringList{}, q), -1);
    EXPECT_EQ(dm->ExecuteSql("update nosuchtable set a=1"), -1);
    EXPECT_EQ(dm->ExecuteSql("update userinfo set password=:a1", QStringList{"x", "one too many"}), -1);
    EXPECT_EQ(dm->ExecuteSql("insert into", QList<QStringList>{}), -1);
    dm->closeConnection();
    EXPECT_EQ(rows("select password from userinfo"), QList<QStringList>{{""}});
    EXPECT_TRUE(prompter.errors.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(DatabaseTest, DuplicateCustomNameFailsAndChangesNothing)
{
    auto dm = start();
    const auto before = rows("select * from googleVoiceList order by Id");
    ASSERT_FALSE(before.isEmpty());
    // Column 1 of the first row is taken as an existing custom name; inserting it again, or
    // renaming the second row to it, must fail and leave the table as it was.
    const QString existing = before[0][1];
    const QString insert = "insert into googleVoiceList (customname,language,sex,voivetype,voicename,speed,pitch,"
                           "volume,Profiles,orderid) values (:a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8,:a9,:a10)";
    EXPECT_EQ(TclassSqlLite().execute(insert, {existing, "L", "Male", "Standard", "v", "1", "0", "0", "", "9"}), -1);
    const QString update = "update googleVoiceList set customname=:a1 where id=:a2";
    EXPECT_EQ(TclassSqlLite().execute(update, {existing, before[1][0]}), -1);
    EXPECT_EQ(rows("select * from googleVoiceList order by Id"), before);
    // TclassSqlLite::execute leaves the module's connection closed after each call.
    EXPECT_FALSE(dm->connected());
}

TEST_F(DatabaseTest, ParametersBindInOrderOfAppearanceAsText)
{
    auto dm = start();
    dm->openConnection();
    ASSERT_EQ(dm->ExecuteSql("create table p (a TEXT, b TEXT, c TEXT)"), 1);
    // Values bind by order of appearance, not by name: :a1, :A2 and :a take 007, x y and empty, so
    // c = 007, a = x y and b is empty.
    EXPECT_EQ(dm->ExecuteSql("insert into p (c,a,b) values (:a1,:A2,:a)", QStringList{"007", "x y", ""}), 1);
    // Positional ? placeholders bind in the same order.
    EXPECT_EQ(dm->ExecuteSql("insert into p (a,b,c) values (?,?,?)", QStringList{"1", "2", "3"}), 1);
    SqlQuery q;
    ASSERT_EQ(dm->getdatasfromSql("select typeof(a) t,* from p where c=:a1 or a=:a2", QStringList{"007", "1"}, q), 1);
    ASSERT_FALSE(q.eof());
    // fieldByName ignores case: C finds column c, which must be 007 when a holds x y.
    EXPECT_EQ(q.fieldByName("C"), "x y" == q.fieldByName("a") ? "007" : "");
    EXPECT_EQ(q.fieldByName("a"), "x y");
    EXPECT_EQ(q.fieldByName("b"), "");
    // Values bind as text, so 007 keeps its leading zeros and typeof reports text.
    EXPECT_EQ(q.fieldByName("t"), "text");
    // An unknown column name gives an empty string rather than a failure.
    EXPECT_EQ(q.fieldByName("nosuchcolumn"), "");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.fieldByName("a"), "1");
    EXPECT_EQ(q.fieldByName("c"), "3");
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.failed());
    q.close();
    // A query with no rows stands at its end.
    ASSERT_EQ(dm->getdatasfromSql("select * from p where 0", q), 1);
    EXPECT_TRUE(q.eof());
    dm->closeConnection();
}

TEST_F(DatabaseTest, BatchRunsOnceForEveryRowAndStopsAtAFailingOne)
{
    auto dm = start();
    dm->openConnection();
    ASSERT_EQ(dm->ExecuteSql("create table b (a TEXT UNIQUE, n TEXT)"), 1);
    // An empty batch runs nothing and still returns 1.
    EXPECT_EQ(dm->ExecuteSql("insert into b values (:a1,:a2)", QList<QStringList>{}), 1);
    SqlQuery q;
    ASSERT_EQ(dm->getdatasfromSql("select count(*) n from b", q), 1);
    EXPECT_EQ(q.fieldByName("n"), "0");
    q.close();

    EXPECT_EQ(dm->ExecuteSql("insert into b values (:a1,:a2)", QList<QStringList>{{"x", "1"}, {"y", "2"}}), 1);
    // The duplicate x in the second row fails the batch; w, after it, is never inserted.
    EXPECT_EQ(dm->ExecuteSql("insert into b values (:a1,:a2)", QList<QStringList>{{"z", "3"}, {"x", "4"}, {"w", "5"}}),
              -1);
    ASSERT_EQ(dm->getdatasfromSql("select group_concat(a,'') s from (select a from b order by a)", q), 1);
    EXPECT_FALSE(q.fieldByName("s").contains("w")); // nothing after the failing row
    // Whether z, from before the failing row, stays is left open; x and y from the earlier batch
    // must.
    EXPECT_TRUE(q.fieldByName("s").startsWith("xy") || q.fieldByName("s") == "xyz");
    q.close();

    // A caller's transaction around a batch.
    QList<QStringList> many;
    for (int i = 0; i < 500; ++i)
        many.append({QStringLiteral("row%1").arg(i), QString::number(i)});
    // begin and commit pass through as plain statements, so the 500-row batch runs inside the
    // caller's transaction.
    ASSERT_EQ(dm->ExecuteSql("begin"), 1);
    ASSERT_EQ(dm->ExecuteSql("insert into b values (:a1,:a2)", many), 1);
    ASSERT_EQ(dm->ExecuteSql("commit"), 1);
    dm->closeConnection();
    EXPECT_EQ(rows("select count(*) from b where a like 'row%'"), QList<QStringList>{{"500"}});
}

TEST_F(DatabaseTest, SweepCompactsOnItsOwnConnectionAndTheFileStaysEncrypted)
{
    auto dm = start();
    dm->openConnection();
    ASSERT_EQ(dm->ExecuteSql("create table big (a TEXT)"), 1);
    QList<QStringList> many;
    // 2000 rows of 200 characters, about 400,000 in all, leave many free pages once the table is
    // dropped.
    for (int i = 0; i < 2000; ++i)
        many.append({QString(200, QChar('a' + i % 26))});
    ASSERT_EQ(dm->ExecuteSql("insert into big values (:a1)", many), 1);
    ASSERT_EQ(dm->ExecuteSql("drop table big"), 1);
    dm->closeConnection();
    const qint64 before = QFileInfo(dbPath()).size();

    // sweep returns 1 and closes its own connection; the file shrinks, stays encrypted, and keeps
    // the sign-in row and the three private voices.
    EXPECT_EQ(dm->sweep(), 1);
    EXPECT_FALSE(dm->connected());
    EXPECT_LT(QFileInfo(dbPath()).size(), before);
    EXPECT_FALSE(fileBytes(dbPath()).startsWith("SQLite format 3"));
    EXPECT_EQ(rows("select ifautologin from userinfo"), QList<QStringList>{{"2"}});
    QStringList favourites;
    EXPECT_EQ(TclassSqlLite().getfrivatevoicelist(favourites), 1);
    EXPECT_EQ(favourites.size(), 3);

    // With the wrong password the sweep cannot open the file and returns -1.
    dm->databasePassword = "wrong";
    EXPECT_EQ(dm->sweep(), -1);
}

TEST_F(DatabaseTest, DerivedRawKeyIsTheKeyThePassphraseGives)
{
    auto dm = start();
    // The salt is the first saltSize bytes of the encrypted file.
    const QByteArray salt = fileBytes(dbPath()).left(cipherdatabase::saltSize);
    const QByteArray raw = cipherdatabase::rawKey(password(), salt);
    // 2 + 64 + 32 + 1 = 99 characters, the length of SQLCipher's raw key literal with the key and
    // the salt in hex.
    ASSERT_EQ(raw.size(), 2 + 64 + 32 + 1);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Opening with the raw key alone must read the file, and another passphrase with the same salt
    // gives a different key.
    sqlite3_key(db, raw.constData(), static_cast<int>(raw.size()));
    EXPECT_EQ(sqlite3_exec(db, "select count(*) from userinfo", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_NE(cipherdatabase::rawKey("other", salt), raw);
}

TEST_F(DatabaseTest, FileWithOtherKeySettingsStillOpensThroughThePassphrase)
{
    // A file made while the codec's default iteration count was different.
    const QString path = home.path() + "/other-kdf.db";
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // SQLCipher's default iteration count is process-wide, so this in-memory connection sets it to
    // 4000 before the file is made and opened.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 4000", nullptr, nullptr, nullptr), SQLITE_OK);
    createDatabase(path, "secret", "create table t(a); insert into t values('kept')");
    // Both passphrase opens of the same file must succeed.
    sqlite3 *opened = cipherdatabase::open(path, "secret");
    sqlite3 *again = cipherdatabase::open(path, "secret");
    // Sets the default back to 64000 before the handle closes, so later tests see that default.
    sqlite3_exec(db, "PRAGMA cipher_default_kdf_iter = 64000", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_NE(opened, nullptr);
    EXPECT_NE(again, nullptr);
    sqlite3_close_v2(opened);
    sqlite3_close_v2(again);
    // A wrong passphrase gives a null handle.
    EXPECT_EQ(cipherdatabase::open(path, "not it"), nullptr);
}
