/*
 * Tests TclassSqlLite against the test database that DatabaseTest prepares, through the data
 * module started for each test. The fixture records every statement the module runs via an
 * observer, and helpers clear and refill the favourites table with direct statements before the
 * class is called. The tests pin how results are ordered, what happens to output arguments on
 * empty tables and on failing queries, and that each call leaves the connection closed. They also
 * check that a wrong database key throws, and that every operation sends exactly its own statement
 * text.
 */
#include "databasetestsupport.h"

#include "data/tclasssqllite.h"

#include <functional>
#include <stdexcept>

namespace {

// Takes ten named parameters, a1 to a10, in the same column order that voiceRow produces.
const QString insertVoice = "insert into googleVoiceList (customname,language,sex,voivetype,voicename,speed,pitch,"
                            "volume,Profiles,orderid) values (:a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8,:a9,:a10)";

// Builds a fixed English female Standard voice; only the custom name and order number vary between
// rows.
QStringList voiceRow(const QString &name, const QString &orderid)
{
    return {name, "English (United States)", "Female", "Standard", "en-US-Standard-A", "1", "0", "0", "", orderid};
}

} // namespace

class SqlLiteTest : public DatabaseTest
{
protected:
    // The observer is installed after start(), so statements run during setup are not recorded.
    // Only the test body's statements reach the list.
    SqlLiteTest()
        : dm(start())
    {
        // Every statement text the module runs is appended here. StatementText compares this list
        // against one expected statement.
        dm->setStatementObserver([this](const QString &sql) { statements << sql; });
    }
    // exec returns 1 on success, the same success code TclassSqlLite returns.
    void emptyFavourites() { ASSERT_EQ(exec("delete from googleVoiceList"), 1); }
    // A failed ASSERT only leaves this helper, not the test, so later rows would not be added.
    void addVoices(const QList<QStringList> &voices)
    {
        for (const QStringList &v : voices)
            ASSERT_EQ(exec(insertVoice, v), 1);
    }

    std::unique_ptr<TDataModule1> dm;
    QStringList statements;
};

// Order numbers stored as "10", "9", "2", "1" must come back as 1, 2, 9, 10. Sorting them as text
// would give 1, 10, 2, 9. The name list is cleared first, so "stale" is gone.
TEST_F(SqlLiteTest, FavouritesSortByOrderNumberNotByText)
{
    emptyFavourites();
    addVoices({voiceRow("ten", "10"), voiceRow("nine", "9"), voiceRow("two", "2"), voiceRow("one", "1")});
    QStringList names{"stale"};
    ASSERT_EQ(TclassSqlLite().getfrivatevoicelist(names), 1);
    EXPECT_EQ(names, (QStringList{"one", "two", "nine", "ten"}));

    // This vector is not cleared. The pre-filled empty entry stays at index 0, and the four voices
    // follow it, giving a size of 5.
    std::vector<std::unique_ptr<TvoiceFavorite>> list;
    list.push_back(std::make_unique<TvoiceFavorite>());
    ASSERT_EQ(TclassSqlLite().getvoiceFavoritelist(list), 1);
    ASSERT_EQ(list.size(), 5u); // appended, not cleared
    EXPECT_EQ(list[0]->customname, "");
    EXPECT_EQ(list[1]->customname, "one");
    EXPECT_EQ(list[4]->customname, "ten");
    EXPECT_EQ(list[4]->orderid, "10");
    // Every operation closes the connection it opened before returning.
    EXPECT_FALSE(dm->connected());
}

// Each stored column must land in its own field, kept as text exactly as inserted, for example
// "-2.5" and "0.75".
TEST_F(SqlLiteTest, OneVoiceFillsEveryFieldFromItsColumn)
{
    emptyFavourites();
    addVoices({{"Narrator", "German (Germany)", "Male", "Wavenet", "de-DE-Wavenet-B", "0.75", "-2.5", "6",
                "headphone-class-device", "4"}});
    // Id is assigned by the database, so it is read back here for the comparison.
    const QString id = rows("select Id from googleVoiceList")[0][0];
    TvoiceFavorite v;
    ASSERT_EQ(TclassSqlLite().getfrivatevoiceone("Narrator", v), 1);
    EXPECT_EQ(v.Id, id);
    EXPECT_EQ(v.customname, "Narrator");
    EXPECT_EQ(v.language, "German (Germany)");
    EXPECT_EQ(v.Voice_sex, "Male");
    EXPECT_EQ(v.Voice_type, "Wavenet");
    EXPECT_EQ(v.Voice_name, "de-DE-Wavenet-B");
    EXPECT_EQ(v.speakingRate, "0.75");
    EXPECT_EQ(v.pitch, "-2.5");
    EXPECT_EQ(v.volumeGainDb, "6");
    EXPECT_EQ(v.Voice_Profiles, "headphone-class-device");
    EXPECT_EQ(v.orderid, "4");

    // An unknown name still returns 1 and leaves every field of the output as it was, including an
    // empty Id.
    TvoiceFavorite kept;
    kept.customname = "as it was";
    kept.pitch = "3";
    ASSERT_EQ(TclassSqlLite().getfrivatevoiceone("nobody has this name", kept), 1);
    EXPECT_EQ(kept.customname, "as it was");
    EXPECT_EQ(kept.pitch, "3");
    EXPECT_EQ(kept.Id, "");
}

// On empty tables each list call returns 1, and any stale entries in the output are removed.
TEST_F(SqlLiteTest, EmptyTablesGiveEmptyListsAndSuccess)
{
    emptyFavourites();
    ASSERT_EQ(exec("delete from googleLanguageList"), 1);
    ASSERT_EQ(exec("delete from googleSoundList"), 1);
    QStringList list{"stale"};
    EXPECT_EQ(TclassSqlLite().getfrivatevoicelist(list), 1);
    EXPECT_TRUE(list.isEmpty());
    list = QStringList{"stale"};
    EXPECT_EQ(TclassSqlLite().getlanguagelist(list), 1);
    EXPECT_TRUE(list.isEmpty());
    list = QStringList{"stale"};
    EXPECT_EQ(TclassSqlLite().getvoicenamelist("English (United States)", "Standard", "Female", list), 1);
    EXPECT_TRUE(list.isEmpty());
    std::vector<std::unique_ptr<TvoiceFavorite>> favourites;
    EXPECT_EQ(TclassSqlLite().getvoiceFavoritelist(favourites), 1);
    EXPECT_TRUE(favourites.empty());
}

// Languages are inserted out of alphabetical order to show that the list keeps stored order. Voice
// names are filtered by language name, type and sex, then sorted, so A comes before C.
TEST_F(SqlLiteTest, LanguagesInStoredOrderVoicesFilteredAndSorted)
{
    ASSERT_EQ(exec("delete from googleLanguageList"), 1);
    ASSERT_EQ(exec("delete from googleSoundList"), 1);
    // Opens the connection directly so that ExecuteSql can insert several parameter rows in one
    // call, then closes it again.
    DataModule1->openConnection();
    ASSERT_EQ(DataModule1->ExecuteSql("insert into googleLanguageList (Languagename,languagecode) values (:a1,:a2)",
                                      QList<QStringList>{{"Zulu", "zu-ZA"}, {"Afrikaans", "af-ZA"}, {"Welsh", "cy-GB"}}),
              1);
    ASSERT_EQ(DataModule1->ExecuteSql(
                  "insert into googleSoundList (languagecode,voicename,sex,voicetype) values (:a1,:a2,:a3,:a4)",
                  QList<QStringList>{{"af-ZA", "af-ZA-Standard-C", "Female", "Standard"},
                                     {"af-ZA", "af-ZA-Standard-A", "Female", "Standard"},
                                     {"af-ZA", "af-ZA-Standard-B", "Male", "Standard"},
                                     {"af-ZA", "af-ZA-Wavenet-A", "Female", "Wavenet"},
                                     {"xx-XX", "xx-XX-Standard-A", "Female", "Standard"}}),
              1);
    // Copies each language name onto the voices whose code appears in the language list. The xx-XX
    // voice is left without one.
    ASSERT_EQ(DataModule1->ExecuteSql(
                  "UPDATE googleSoundList SET languagename = (select languagename from googleLanguageList where "
                  "googleLanguageList.languagecode=googleSoundList.languagecode limit 1) where exists(select* from "
                  "googleLanguageList where googleLanguageList.languagecode= googleSoundList.languagecode)"),
              1);
    DataModule1->closeConnection();

    QStringList list;
    ASSERT_EQ(TclassSqlLite().getlanguagelist(list), 1);
    EXPECT_EQ(list, (QStringList{"Zulu", "Afrikaans", "Welsh"}));
    ASSERT_EQ(TclassSqlLite().getvoicenamelist("Afrikaans", "Standard", "Female", list), 1);
    EXPECT_EQ(list, (QStringList{"af-ZA-Standard-A", "af-ZA-Standard-C"}));
    ASSERT_EQ(TclassSqlLite().getvoicenamelist("Afrikaans", "Wavenet", "Male", list), 1);
    EXPECT_TRUE(list.isEmpty());

    // The voice whose language the list lacks has no language name and is
    // offered for none.
    EXPECT_EQ(rows("select languagename from googleSoundList where languagecode='xx-XX'"),
              QList<QStringList>{{""}});
    // The empty language is checked too, so a voice with no name is not matched by an empty
    // filter.
    for (const QString &language : {QString(""), QString("Zulu"), QString("Afrikaans"), QString("Welsh")}) {
        ASSERT_EQ(TclassSqlLite().getvoicenamelist(language, "Standard", "Female", list), 1);
        EXPECT_FALSE(list.contains("xx-XX-Standard-A"));
    }
}

// Deletion goes by Id. An Id that matches no row still returns 1 and removes nothing.
TEST_F(SqlLiteTest, DeleteRemovesOnlyThatVoice)
{
    emptyFavourites();
    addVoices({voiceRow("a", "1"), voiceRow("b", "2")});
    const QString id = rows("select Id from googleVoiceList where customname='a'")[0][0];
    EXPECT_EQ(TclassSqlLite().deleteFavoritevoice(id), 1);
    EXPECT_EQ(rows("select customname from googleVoiceList"), QList<QStringList>{{"b"}});
    EXPECT_EQ(TclassSqlLite().deleteFavoritevoice("999"), 1);
    EXPECT_EQ(rows("select count(*) from googleVoiceList"), QList<QStringList>{{"1"}});
}

// The template's one sign-in row reads as "2" with an empty account and digest. An update then
// overwrites all three columns, and the next read returns them.
TEST_F(SqlLiteTest, RememberedSignInIsWrittenAndRead)
{
    QString autologin = "x", email = "x", digest = "x";
    ASSERT_EQ(TclassSqlLite().checkiflogin(autologin, email, digest), 1);
    EXPECT_EQ(autologin, "2");
    EXPECT_EQ(email, "");
    EXPECT_EQ(digest, "");
    ASSERT_EQ(TclassSqlLite().updateuserinfor("1", "a@b.example", "d41d8cd98f00b204e9800998ecf8427e"), 1);
    EXPECT_EQ(rows("select emailaccount,password,ifautologin from userinfo"),
              (QList<QStringList>{{"a@b.example", "d41d8cd98f00b204e9800998ecf8427e", "1"}}));
    ASSERT_EQ(TclassSqlLite().checkiflogin(autologin, email, digest), 1);
    EXPECT_EQ(autologin, "1");
    EXPECT_EQ(email, "a@b.example");
    EXPECT_EQ(digest, "d41d8cd98f00b204e9800998ecf8427e");
}

// With no row, the read empties all three outputs and still returns 1. The update affects nothing
// but also returns 1.
TEST_F(SqlLiteTest, EmptySignInTableReadsEmptyAndUpdatesNothing)
{
    ASSERT_EQ(exec("delete from userinfo"), 1);
    QString autologin = "x", email = "x", digest = "x";
    EXPECT_EQ(TclassSqlLite().checkiflogin(autologin, email, digest), 1);
    EXPECT_EQ(autologin, "");
    EXPECT_EQ(email, "");
    EXPECT_EQ(digest, "");
    EXPECT_EQ(TclassSqlLite().updateuserinfor("1", "a@b.example", "digest"), 1);
    EXPECT_EQ(rows("select count(*) from userinfo"), QList<QStringList>{{"0"}});
}

// With the tables dropped, every operation returns -1. The name lists are still cleared, while the
// single voice, the favourites vector and the sign-in outputs keep their prior values. Nothing is
// shown through the prompter, and the connection ends closed.
TEST_F(SqlLiteTest, FailingQueriesLeaveOutputsAsTheFramePromises)
{
    ASSERT_EQ(exec("drop table googleVoiceList"), 1);
    ASSERT_EQ(exec("drop table userinfo"), 1);
    ASSERT_EQ(exec("drop table googleLanguageList"), 1);

    QStringList list{"stale"};
    EXPECT_EQ(TclassSqlLite().getfrivatevoicelist(list), -1);
    EXPECT_TRUE(list.isEmpty());
    list = QStringList{"stale"};
    EXPECT_EQ(TclassSqlLite().getlanguagelist(list), -1);
    EXPECT_TRUE(list.isEmpty());
    TvoiceFavorite v;
    v.customname = "kept";
    EXPECT_EQ(TclassSqlLite().getfrivatevoiceone("kept", v), -1);
    EXPECT_EQ(v.customname, "kept");
    std::vector<std::unique_ptr<TvoiceFavorite>> favourites;
    favourites.push_back(std::make_unique<TvoiceFavorite>());
    EXPECT_EQ(TclassSqlLite().getvoiceFavoritelist(favourites), -1);
    EXPECT_EQ(favourites.size(), 1u);
    QString autologin = "1", email = "e", digest = "d";
    EXPECT_EQ(TclassSqlLite().checkiflogin(autologin, email, digest), -1);
    EXPECT_EQ(autologin + email + digest, "1ed");
    EXPECT_EQ(TclassSqlLite().updateuserinfor("1", "e", "d"), -1);
    EXPECT_EQ(TclassSqlLite().deleteFavoritevoice("1"), -1);
    EXPECT_EQ(TclassSqlLite().execute(insertVoice, voiceRow("x", "1")), -1);
    EXPECT_FALSE(dm->connected());
    EXPECT_TRUE(prompter.errors.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A wrong key makes opening fail. That surfaces as std::runtime_error to the caller, and the
// connection does not stay open.
TEST_F(SqlLiteTest, AConnectionThatDoesNotOpenIsAnErrorForTheCaller)
{
    dm->databasePassword = "no longer the key";
    QStringList list;
    EXPECT_THROW(TclassSqlLite().getlanguagelist(list), std::runtime_error);
    EXPECT_FALSE(dm->connected());
}

// Each operation runs its own statement text, blanks included.
struct StatementCase {
    // name becomes the test name suffix, run performs one call and returns its result, and sql is
    // the single statement it must send.
    const char *name;
    std::function<int()> run;
    QString sql;
};

class StatementText : public SqlLiteTest, public ::testing::WithParamInterface<StatementCase>
{
};

// The text must match character for character, including trailing blanks and the double space in
// the delete statement.
TEST_P(StatementText, IsExactlyTheOperationsOwn)
{
    EXPECT_EQ(GetParam().run(), 1);
    EXPECT_EQ(statements, QStringList{GetParam().sql});
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StatementText,
    ::testing::Values(
        StatementCase{"getfrivatevoicelist",
                      [] {
                          QStringList ss;
                          return TclassSqlLite().getfrivatevoicelist(ss);
                      },
                      "select Id,customname from googleVoiceList order by orderid"},
        StatementCase{"getfrivatevoiceone",
                      [] {
                          TvoiceFavorite v;
                          return TclassSqlLite().getfrivatevoiceone("x", v);
                      },
                      "select Id,customname,language,sex,voivetype,voicename,speed,pitch,volume,Profiles,orderid "
                      "from googleVoiceList where customname=:A1 order by orderid"},
        StatementCase{"getlanguagelist",
                      [] {
                          QStringList ss;
                          return TclassSqlLite().getlanguagelist(ss);
                      },
                      "select Languagename from googleLanguageList "},
        StatementCase{"getvoicenamelist",
                      [] {
                          QStringList ss;
                          return TclassSqlLite().getvoicenamelist("a", "b", "c", ss);
                      },
                      "select voicename from googleSoundList where languagename=:a1 and voicetype=:a2 and sex=:a3 "
                      "order by voicename "},
        StatementCase{"getvoiceFavoritelist",
                      [] {
                          std::vector<std::unique_ptr<TvoiceFavorite>> l;
                          return TclassSqlLite().getvoiceFavoritelist(l);
                      },
                      "select Id,customname,language,sex,voivetype,voicename,speed,pitch,volume,Profiles,orderid "
                      "from googleVoiceList order by orderid"},
        StatementCase{"deleteFavoritevoice", [] { return TclassSqlLite().deleteFavoritevoice("0"); },
                      "delete from  googleVoiceList where Id=:a"},
        StatementCase{"execute", [] { return TclassSqlLite().execute("select :a1", {"v"}); }, "select :a1"},
        StatementCase{"checkiflogin",
                      [] {
                          QString a, b, c;
                          return TclassSqlLite().checkiflogin(a, b, c);
                      },
                      "select * from userinfo "}),
    [](const auto &info) { return std::string(info.param.name); });
