// The version check and the list refresh against a real HTTP server on
// 127.0.0.1 serving documents written here, on a real database file.

#include "data/databasetestsupport.h"
#include "documentserver.h"

#include "app/unitcommon.h"
#include "service/tmyhttpclass.h"
#include "update/fileversion.h"
#include "update/tmyversion.h"
#include "update/tupdatedocument.h"
#include "update/updatecommands.h"

namespace {

using Rows = QList<QStringList>;

// Holds the full contents of the three tables. The defaulted == compares every row, which lets a
// test assert that nothing changed.
struct Snapshot
{
    Rows languages, voices, versions;
    bool operator==(const Snapshot &) const = default;
};

// Builds a five-line version document with CRLF line endings and database version 1.
QByteArray versionDocument(const QString &app, const QString &languages, const QString &voices)
{
    return QStringLiteral("[appversion]:%1\r\n[databaseversion]:1\r\n[googleLanguageListversion]:%2\r\n"
                          "[googleSoundListversion]:%3\r\n[https]:https://example.invalid/\r\n")
        .arg(app, languages, voices)
        .toUtf8();
}

// Mixes CRLF, LF and bare CR endings, with an empty line, a line without a tab, a padded name in
// quotes with a third field, and a repeated code. The expected rows in
// NewerListsReplaceBothTablesAndRecordTheirVersions show which lines are kept.
const QByteArray languageDocument = "English (United States)\ten-US\r\n"
                                    "German (Germany)\tde-DE\n"
                                    "\n"
                                    "A line without a tab\r"
                                    "  Klingon \"Qapla'\" \t tlh-KL \textra\r\n"
                                    "English (second)\ten-US\n";

// Each voice line holds a name, a code, a sex and an optional rate separated by spaces. "too
// short" has only two fields, one line has a double space, and the last line has no line ending.
const QByteArray voiceDocument = "en-US-Wavenet-A en-US FEMALE 24000\n"
                                 "de-DE-Standard-B de-DE MALE\r\n"
                                 "fr-FR-Standard-A fr-FR female\r"
                                 "too short\n"
                                 "\n"
                                 "en-US-Standard-C  en-US FEMALE\n"
                                 "tlh-KL-Wavenet-Z tlh-KL MALE";

// Members are initialised in declaration order: dm comes from start() first, then the server, then
// the program's path and its version.
class UpdateTest : public DatabaseTest
{
protected:
    UpdateTest()
        : dm(start())
        , programFile(qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN"))
        , programVersion(getfileversion(programFile))
    {
        // The update code finds the server through this global, which the destructor clears so
        // that no later test uses the port of a stopped server.
        Unitcommon::documenturl = server.documentUrl();
    }
    ~UpdateTest() override { Unitcommon::documenturl.clear(); }

    void SetUp() override
    {
        ASSERT_FALSE(programVersion.isEmpty()) << "no version in " << programFile.toStdString();
        // These are the versions the database already records. A document that repeats them means
        // no list is due for download.
        const Rows recorded = rows("select googleLanguageListversion,googleSoundListversion from appversion");
        ASSERT_EQ(recorded.size(), 1);
        languageVersion = recorded[0][0];
        voiceVersion = recorded[0][1];
        ASSERT_FALSE(languageVersion.isEmpty());
        before = snapshot();
        // The tables start with more than ten rows each, so a refresh down to four or five rows is
        // easy to see.
        ASSERT_GT(before.languages.size(), 10);
        ASSERT_GT(before.voices.size(), 10);
    }

    Snapshot snapshot() const
    {
        return {rows("select * from googleLanguageList order by id"), rows("select * from googleSoundList order by id"),
                rows("select * from appversion")};
    }
    Rows versionsRow() const { return rows("select * from appversion"); }
    Rows versionsWith(const QString &languages, const QString &voices) const
    {
        // Keeps the recorded row's first column and replaces the two list versions.
        return {{before.versions[0][0], languages, voices}};
    }

    void serveLists()
    {
        server.write("googleLanguageListEnglish.txt", languageDocument);
        server.write("googleSoundList.txt", voiceDocument);
    }
    void update()
    {
        updatecommands::update(current, programFile);
        // Each command is expected to leave the database closed.
        EXPECT_FALSE(dm->connected());
    }

    std::unique_ptr<TDataModule1> dm;
    DocumentServer server;
    QString programFile, programVersion, languageVersion, voiceVersion;
    Tmyversion current;
    Snapshot before;
};

} // namespace

TEST_F(UpdateTest, NothingToRefreshReportsSuccessAndChangesNothing)
{
    serveLists();
    server.write("versionss", versionDocument(programVersion, languageVersion, voiceVersion));
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    // When every version matches, only the version document is fetched.
    EXPECT_EQ(server.requested(), QStringList{"versionss"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(current.appversion, programVersion);
    EXPECT_EQ(current.googleLanguageListversion, languageVersion);
}

TEST_F(UpdateTest, FewerThanFourLinesIsNoVersionDocument)
{
    serveLists();
    server.write("versionss", QStringLiteral("[appversion]:%1\n[googleLanguageListversion]:new\n"
                                             "[googleSoundListversion]:new\n")
                                  .arg(programVersion)
                                  .toUtf8());
    update();
    // Three lines are not accepted as a version document, so the network message appears and
    // nothing changes.
    EXPECT_EQ(prompter.messages, QStringList{"Cannot get update information!\r\nPlease check your network!"});
    EXPECT_EQ(server.requested(), QStringList{"versionss"});
    EXPECT_EQ(snapshot(), before);

    // An empty line is a line: four lines now, and the lists are taken.
    prompter.messages.clear();
    // Splitting at \r\n, \r and \n gives four lines here: the program version, an empty line, the
    // language version and the voice version.
    server.write("versionss", QStringLiteral("[appversion]:%1\r\n\r\n[googleLanguageListversion]:new\r"
                                             "[googleSoundListversion]:new")
                                  .arg(programVersion)
                                  .toUtf8());
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    // "new" differs from both recorded versions, so both lists are downloaded and the new versions
    // are recorded.
    EXPECT_EQ(versionsRow(), versionsWith("new", "new"));
}

TEST_F(UpdateTest, NewerListsReplaceBothTablesAndRecordTheirVersions)
{
    serveLists();
    server.write("versionss", versionDocument(programVersion, "2", "3"));
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    // The version document is fetched first, then the language list, then the voice list.
    EXPECT_EQ(server.requested(), (QStringList{"versionss", "googleLanguageListEnglish.txt", "googleSoundList.txt"}));
    EXPECT_EQ(server.methods(), (QStringList{"POST", "POST", "POST"}));

    // Keys count from 1 again; the line without a tab is skipped; names are
    // stored as they came, quotes and all.
    EXPECT_EQ(rows("select * from googleLanguageList order by id"), (Rows{{"1", "English (United States)", "en-US"},
                                                                          {"2", "German (Germany)", "de-DE"},
                                                                          {"3", "Klingon \"Qapla'\"", "tlh-KL"},
                                                                          {"4", "English (second)", "en-US"}}));
    // id, languagecode, voicename, sex, voicetype, languagename. A code the
    // language list lacks gets no name; two spaces shift the fields by one.
    EXPECT_EQ(rows("select * from googleSoundList order by id"),
              (Rows{{"1", "en-US", "en-US-Wavenet-A", "Female", "Wavenet", "English (United States)"},
                    {"2", "de-DE", "de-DE-Standard-B", "Male", "Standard", "German (Germany)"},
                    {"3", "fr-FR", "fr-FR-Standard-A", "Female", "Standard", ""},
                    {"4", "", "en-US-Standard-C", "En-us", "Standard", ""},
                    {"5", "tlh-KL", "tlh-KL-Wavenet-Z", "Male", "Wavenet", "Klingon \"Qapla'\""}}));
    EXPECT_EQ(versionsRow(), versionsWith("2", "3"));

    // The next Update finds both lists current.
    prompter.messages.clear();
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    // The second run adds only the version document: 3 + 1 = 4 requests.
    EXPECT_EQ(server.requested().size(), 4);
}

TEST_F(UpdateTest, OnlyTheListWhoseVersionDiffersIsDownloaded)
{
    serveLists();
    // Only the voice version differs from the recorded one.
    server.write("versionss", versionDocument(programVersion, languageVersion, "v2"));
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    EXPECT_EQ(server.requested(), (QStringList{"versionss", "googleSoundList.txt"}));
    const Snapshot after = snapshot();
    EXPECT_EQ(after.languages, before.languages);
    EXPECT_EQ(after.voices.size(), 5);
    // Names come from the languages already there.
    EXPECT_EQ(after.voices[0], (QStringList{"1", "en-US", "en-US-Wavenet-A", "Female", "Wavenet",
                                            rows("select Languagename from googleLanguageList where "
                                                 "languagecode='en-US' order by id limit 1")[0][0]}));
    EXPECT_EQ(versionsRow(), versionsWith(languageVersion, "v2"));
}

TEST_F(UpdateTest, SpacesAroundTheProgramVersionStillMatch)
{
    serveLists();
    // Spaces and a tab around the key, the colon and the value still match. The line without a
    // colon keeps the count at four lines, and nothing is refreshed.
    server.write("versionss", QStringLiteral("  [appversion]  :   %1 \t\r\n"
                                             "a line without a colon\r\n"
                                             "[googleLanguageListversion]:%2\r\n"
                                             "[googleSoundListversion] : %3\r\n")
                                  .arg(programVersion, languageVersion, voiceVersion)
                                  .toUtf8());
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    EXPECT_EQ(snapshot(), before);
}

class OtherProgramVersion : public UpdateTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(OtherProgramVersion, TellsAboutTheNewVersionAndRefreshesNothing)
{
    serveLists();
    const QString site = QString::fromUtf8(GetParam()).arg(programVersion);
    QByteArray document = versionDocument(site, "2", "3");
    if (site == "<none>")
        document = "[databaseversion]:1\n[googleLanguageListversion]:2\n[googleSoundListversion]:3\n[https]:x\n";
    server.write("versionss", document);
    update();
    EXPECT_EQ(prompter.messages,
              QStringList{"There is a new version!\r\nPlease uninstall the old version, then download the new version "
                          "from tolmere website and install it!"});
    // The lists are not fetched, even though 2 and 3 differ from the recorded versions.
    EXPECT_EQ(server.requested(), QStringList{"versionss"});
    EXPECT_EQ(snapshot(), before);
}

// Any difference counts, an older version too, and a missing key.
INSTANTIATE_TEST_SUITE_P(Versions, OtherProgramVersion,
                         ::testing::Values("0.9.0.0", "99.0.0.0", "%1.0", "%1 beta", "<none>"));

TEST_F(UpdateTest, ServerDownReportsAndChangesNothing)
{
    // Nothing listens on that port, so fetching the version document fails.
    Unitcommon::documenturl = unreachableDocumentUrl();
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Cannot get update information!\r\nPlease check your network!"});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UpdateTest, AListThatIsNoListKeepsTheOldOne)
{
    // The web site answers with an error page instead of the voice list.
    server.write("googleLanguageListEnglish.txt", languageDocument);
    // No voice list file is written, so the server answers it with its 404 page, and requested()
    // still records the name.
    server.write("versionss", versionDocument(programVersion, languageVersion, "v2"));
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Cannot get update information!\r\nPlease check your network!"});
    EXPECT_EQ(server.requested(), (QStringList{"versionss", "googleSoundList.txt"}));
    EXPECT_EQ(snapshot(), before);
}

// Names the document to cut and how its reply breaks off.
struct BrokenDownload
{
    const char *name;
    DocumentServer::Cut cut;
};

class BrokenDownloadTest : public UpdateTest, public ::testing::WithParamInterface<BrokenDownload>
{
};

TEST_P(BrokenDownloadTest, LeavesTheOldListAndItsVersion)
{
    serveLists();
    server.write("versionss", versionDocument(programVersion, "2", "3"));
    // The cut applies only to requests made after this call, including the check right below.
    server.cut(GetParam().name, GetParam().cut);
    // The server does break the reply off.
    EXPECT_EQ(TmyHttpclass().http(server.documentUrl() + GetParam().name), QString());

    update();
    EXPECT_EQ(prompter.messages, QStringList{"Cannot get update information!\r\nPlease check your network!"});
    const Snapshot after = snapshot();
    EXPECT_EQ(after.voices, before.voices);
    // The language list is fetched first, so cutting it stops the refresh before the voice list.
    if (QString(GetParam().name) == "googleLanguageListEnglish.txt") {
        EXPECT_EQ(after.languages, before.languages);
        EXPECT_EQ(after.versions, before.versions);
        // The voice list is not tried after a failure.
        EXPECT_FALSE(server.requested().contains("googleSoundList.txt"));
    } else {
        EXPECT_EQ(after.languages.size(), 4);
        // The language list and its version 2 are kept, while the voice version stays the old one
        // because its download broke.
        EXPECT_EQ(after.versions, versionsWith("2", voiceVersion));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, BrokenDownloadTest,
    ::testing::Values(BrokenDownload{"googleLanguageListEnglish.txt", DocumentServer::Cut::Chunked},
                      BrokenDownload{"googleLanguageListEnglish.txt", DocumentServer::Cut::ContentLength},
                      BrokenDownload{"googleSoundList.txt", DocumentServer::Cut::Chunked},
                      BrokenDownload{"googleSoundList.txt", DocumentServer::Cut::ContentLength}));

class DatabaseFailureTest : public UpdateTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(DatabaseFailureTest, HalfWayKeepsTheOldListAndItsVersion)
{
    // Each trigger makes one statement of the voice refresh fail.
    ASSERT_EQ(exec(GetParam()), 1);
    serveLists();
    server.write("versionss", versionDocument(programVersion, languageVersion, "v2"));
    update();
    EXPECT_EQ(prompter.messages, QStringList{"Cannot get update information!\r\nPlease check your network!"});
    // The snapshot equals before, so even the voice rows written before the refused statement are
    // not kept.
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(dm->connected());
}

INSTANTIATE_TEST_SUITE_P(
    Statements, DatabaseFailureTest,
    ::testing::Values(
        // an insert in the middle of the batch
        "CREATE TRIGGER refuse BEFORE INSERT ON googleSoundList WHEN NEW.voicename = 'fr-FR-Standard-A' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
        // the language names
        "CREATE TRIGGER refuse BEFORE UPDATE OF languagename ON googleSoundList "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
        // the version record
        "CREATE TRIGGER refuse BEFORE UPDATE OF googleSoundListversion ON appversion "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

TEST_F(UpdateTest, RecordedVersionsAreReadFromTheDatabaseOnly)
{
    Tmyversion v;
    v.appversion = "kept";
    ASSERT_EQ(exec("update appversion set databaseversion=:a1, googleLanguageListversion=:a2, "
                   "googleSoundListversion=:a3",
                   {"d7", "l8", "s9"}),
              1);
    // Reading fills the three stored versions but leaves appversion untouched.
    ASSERT_EQ(v.getversionfromdatebase(), 1);
    EXPECT_EQ(v.appversion, "kept");
    EXPECT_EQ(v.databaseversion, "d7");
    EXPECT_EQ(v.googleLanguageListversion, "l8");
    EXPECT_EQ(v.googleSoundListversion, "s9");
    EXPECT_FALSE(dm->connected());

    ASSERT_EQ(exec("drop table appversion"), 1);
    v.googleSoundListversion = "before";
    // With the table gone the read returns -1 and leaves the fields as they were.
    EXPECT_EQ(v.getversionfromdatebase(), -1);
    EXPECT_EQ(v.googleSoundListversion, "before");
    EXPECT_FALSE(dm->connected());
}

TEST_F(UpdateTest, VersionDocumentFillsTheRecordByKey)
{
    // The later of two equal keys wins, "[Appversion]" differs in case and is not taken, and
    // unknown keys are ignored.
    server.write("versionss", "[appversion]:1.2.3.4\n[https]:http://host:8080/x\n[unknown]:zz\n"
                              "[googleSoundListversion]:old\n[googleSoundListversion]:new\n[Appversion]:no\n");
    TUpdateDocument document;
    ASSERT_TRUE(document.getversionfromweb());
    EXPECT_EQ(document.myversion->appversion, "1.2.3.4");
    EXPECT_EQ(document.myversion->https, "http"); // split at every ":"
    EXPECT_EQ(document.myversion->googleSoundListversion, "new");
    // Keys absent from the document stay empty.
    EXPECT_EQ(document.myversion->googleLanguageListversion, "");
    EXPECT_EQ(document.myversion->databaseversion, "");
}

struct StartupCase
{
    const char *what;
    bool reachable;
    const char *document; // %1: the program's version
    bool tellsNewVersion;
};

class StartupCheckTest : public UpdateTest, public ::testing::WithParamInterface<StartupCase>
{
};

TEST_P(StartupCheckTest, OnlyTellsAboutANewProgramAndNeverRefreshes)
{
    const StartupCase &c = GetParam();
    serveLists();
    // arg fills in the program's version, and documents without %1 pass unchanged.
    server.write("versionss", QString::fromUtf8(c.document).arg(programVersion).toUtf8());
    if (!c.reachable)
        Unitcommon::documenturl = unreachableDocumentUrl();
    updatecommands::checknewversion(current, programFile);
    if (c.tellsNewVersion)
        EXPECT_EQ(prompter.messages,
                  QStringList{"There is a new version!\r\nPlease uninstall the old version, then download the new "
                              "version from tolmere website and install it!"});
    else
        EXPECT_EQ(prompter.messages, QStringList{});
    EXPECT_TRUE(prompter.errors.isEmpty());
    // The startup check never downloads a list, even when the list versions differ.
    EXPECT_FALSE(server.requested().contains("googleSoundList.txt"));
    EXPECT_FALSE(server.requested().contains("googleLanguageListEnglish.txt"));
    EXPECT_EQ(snapshot(), before);
    // The record keeps the program's version and the recorded list version, whatever the site
    // reports.
    EXPECT_EQ(current.appversion, programVersion);
    EXPECT_EQ(current.googleLanguageListversion, languageVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupCheckTest,
    ::testing::Values(
        StartupCase{"new program", true,
                    "[appversion]:0.0.0.1\n\n[googleLanguageListversion]:x\n[googleSoundListversion]:y\n", true},
        StartupCase{"same program, new lists", true,
                    "[appversion]:%1\n\n[googleLanguageListversion]:x\n[googleSoundListversion]:y\n", false},
        StartupCase{"three lines", true, "[appversion]:0.0.0.1\n[googleLanguageListversion]:x\n[https]:y\n", false},
        StartupCase{"server down", false, "[appversion]:0.0.0.1\n\n\n\n", false}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so "same program, new lists"
        // becomes "same_program__new_lists".
        std::string name = info.param.what;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(UpdateTest, TheStartupCheckStillComparesWhenTheDatabaseDoesNotOpen)
{
    server.write("versionss", versionDocument("0.0.0.1", "2", "3"));
    // With the wrong password the database cannot open, yet comparing the program's version still
    // produces the new-version message.
    dm->databasePassword = "not the key";
    updatecommands::checknewversion(current, programFile);
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.value(0).startsWith("There is a new version!"));
    EXPECT_TRUE(prompter.errors.isEmpty());
    // Restores the password the fixture opened the database with.
    dm->databasePassword = password();
}
