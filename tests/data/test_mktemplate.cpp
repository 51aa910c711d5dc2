/*
 * Runs the template-building tool as a separate process on reference list fixtures and checks the
 * database file it writes. runTool starts the binary, waits for it, and turns a timeout or a crash
 * into its own negative code. listArgs fixes the argument order: language list, voice list,
 * version file, then output path. The tests read rows back through the shared helpers, using the
 * default database password. They check that two builds give identical bytes, that the tables are
 * filled from the lists, and that a missing input fails without leaving a file.
 */
#include "databasetestsupport.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString fixtures = QStringLiteral(VOXTRELLIS_TEST_REFERENCE_DIR);

// Gives the exit code of a normal exit. It gives -1000 if the tool is still running after 60
// seconds, and -1001 if it ended abnormally. Either way, ASSERT_EQ(..., 0) fails with a code that
// tells these cases apart.
int runTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MKTEMPLATE_BIN), args);
    if (!p.waitForFinished(60000))
        return -1000;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1001;
}

// Index 1 is the voice list, which the missing-list test replaces.
QStringList listArgs(const QString &output)
{
    return {fixtures + "/googleLanguageListEnglish.txt", fixtures + "/googleSoundList.txt", fixtures + "/versionss.in",
            output};
}

} // namespace

// Two separate builds must match byte for byte and be larger than 4096 bytes. The output must also
// not begin with the plain SQLite header, so the database is not stored readable.
TEST(Mktemplate, BuildsTheSameEncryptedBytesEveryTime)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.db"), b = dir.filePath("b.db");
    ASSERT_EQ(runTool(listArgs(a)), 0);
    ASSERT_EQ(runTool(listArgs(b)), 0);
    const QByteArray bytes = fileBytes(a);
    EXPECT_GT(bytes.size(), 4096);
    EXPECT_EQ(bytes, fileBytes(b));
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
}

TEST(Mktemplate, FillsTablesFromTheLists)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("t.db");
    ASSERT_EQ(runTool(listArgs(db)), 0);
    // The tool must have written the file with the default password, or none of these reads would
    // open it.
    const QString pw = AppSettings::defaults().databasePassword;
    EXPECT_EQ(readRows(db, pw, "select Languagename,languagecode from googleLanguageList order by id"),
              (QList<QStringList>{{"English (United States)", "en-US"},
                                  {"English (United Kingdom)", "en-GB"},
                                  {"German (Germany)", "de-DE"}}));
    // The xx-XX voice gets an empty language name because the language list has no xx-XX code.
    EXPECT_EQ(readRows(db, pw, "select languagecode,voicename,sex,voicetype,languagename from googleSoundList "
                               "where voicename in ('en-US-Wavenet-C','de-DE-Standard-B','xx-XX-Standard-A') order by id"),
              (QList<QStringList>{{"en-US", "en-US-Wavenet-C", "Female", "Wavenet", "English (United States)"},
                                  {"de-DE", "de-DE-Standard-B", "Male", "Standard", "German (Germany)"},
                                  {"xx-XX", "xx-XX-Standard-A", "Female", "Standard", ""}}));
    EXPECT_EQ(readRows(db, pw, "select * from appversion"), (QList<QStringList>{{"1", "7", "9"}}));
    // The sign-in table starts with one row: empty account and password, and ifautologin "2".
    EXPECT_EQ(readRows(db, pw, "select emailaccount,password,ifautologin from userinfo"),
              (QList<QStringList>{{"", "", "2"}}));
    EXPECT_EQ(readRows(db, pw, "select language,sex,voivetype,voicename,speed,pitch,volume,Profiles,orderid "
                               "from googleVoiceList order by orderid"),
              (QList<QStringList>{
                  {"English (United States)", "Female", "Standard", "en-US-Standard-A", "1", "0", "0", "", "1"},
                  {"English (United States)", "Male", "Standard", "en-US-Standard-B", "1", "0", "0", "", "2"},
                  {"English (United Kingdom)", "Female", "Standard", "en-GB-Standard-A", "1", "0", "0", "", "3"}}));
    // The counters that the list refresh resets exist.
    EXPECT_EQ(readRows(db, pw, "select name,seq from sqlite_sequence where name like 'google%' order by name"),
              (QList<QStringList>{{"googleLanguageList", "3"}, {"googleSoundList", "6"}, {"googleVoiceList", "3"}}));
}

// Only the voice list path is broken. A nonzero exit must come with no output file at all, not a
// partial one.
TEST(Mktemplate, MissingListFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("t.db");
    QStringList args = listArgs(db);
    args[1] = dir.filePath("no such list.txt");
    EXPECT_NE(runTool(args), 0);
    EXPECT_FALSE(QFile::exists(db));
}
