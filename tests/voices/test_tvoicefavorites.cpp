/*
 * Tests the favourite voice list and its store against the test database that
 * DatabaseTest::start() opens, which holds three starting voices. Each test reads them with
 * TvoiceFavorites::getlist, which fills favoritelist from googleVoiceList. Deletes go through
 * deletevoice, and inserts or updates through favoritevoicestore::save, whose bool picks insert
 * (true) or update (false) and which returns 1 or -1. The fixture records every SQL statement the
 * data module runs, so a test can compare the exact text of the statement a save just ran.
 */
#include "data/databasetestsupport.h"

#include "data/tclasssqllite.h"
#include "voices/favoritevoicestore.h"
#include "voices/tvoicefavorites.h"

namespace {

// All fields except the name and order are fixed, so the row read back can be checked column by
// column; numbers are texts with a decimal point, such as "1.5" and "-2.5".
TvoiceFavorite voice(const QString &name, const QString &orderid)
{
    TvoiceFavorite v;
    v.customname = name;
    v.language = "German";
    v.Voice_sex = "Male";
    v.Voice_type = "Standard";
    v.Voice_name = "de-DE-Standard-B";
    v.speakingRate = "1.5";
    v.pitch = "-2.5";
    v.volumeGainDb = "6";
    v.Voice_Profiles = "telephony-class-application";
    v.orderid = orderid;
    return v;
}

} // namespace

class FavouritesTest : public DatabaseTest
{
protected:
    // The observer is installed once dm exists, so each statement the data module runs from then
    // on is appended to statements, and statements.last() right after a save is that save's SQL.
    FavouritesTest()
        : dm(start())
    {
        dm->setStatementObserver([this](const QString &sql) { statements << sql; });
    }
    // Counts rows in the table itself rather than in favoritelist, so deletes and rejected saves
    // are checked against storage.
    int favouriteCount() const { return rows("select count(*) from googleVoiceList")[0][0].toInt(); }

    std::unique_ptr<TDataModule1> dm;
    QStringList statements;
};

// A second getlist must replace the list, not append to it, so the size stays 3. The entries come
// in orderid order "1" to "3", each with an Id filled in.
TEST_F(FavouritesTest, GetListTwiceHoldsEachVoiceOnce)
{
    TvoiceFavorites favorites;
    EXPECT_EQ(favorites.getlist(), 1);
    const size_t first = favorites.favoritelist.size();
    ASSERT_EQ(first, 3u); // the template's starting voices
    EXPECT_EQ(favorites.getlist(), 1);
    EXPECT_EQ(favorites.favoritelist.size(), first);
    EXPECT_EQ(favorites.favoritelist[0]->orderid, "1");
    EXPECT_EQ(favorites.favoritelist[2]->orderid, "3");
    EXPECT_FALSE(favorites.favoritelist[0]->Id.isEmpty());
}

// Renaming the table makes the next read fail. getlist still returns 1 but leaves favoritelist
// empty instead of keeping the earlier entries.
TEST_F(FavouritesTest, GetListAfterAFailedReadIsEmpty)
{
    TvoiceFavorites favorites;
    ASSERT_EQ(favorites.getlist(), 1);
    ASSERT_FALSE(favorites.favoritelist.empty());
    ASSERT_EQ(exec("alter table googleVoiceList rename to gone"), 1);
    EXPECT_EQ(favorites.getlist(), 1);
    EXPECT_TRUE(favorites.favoritelist.empty());
}

// deletevoice changes only the database, so the cached list keeps its 3 entries. An Id that
// matches no row ("999999") also returns 1 and removes nothing.
TEST_F(FavouritesTest, DeleteVoiceRemovesOnlyThatRow)
{
    TvoiceFavorites favorites;
    favorites.getlist();
    const QString id = favorites.favoritelist[1]->Id;
    EXPECT_EQ(favorites.deletevoice(id), 1);
    EXPECT_EQ(favorites.favoritelist.size(), 3u); // the list is not touched
    EXPECT_EQ(favouriteCount(), 2);
    EXPECT_TRUE(rows(("select Id from googleVoiceList where Id=" + id.toStdString()).c_str()).isEmpty());

    EXPECT_EQ(favorites.deletevoice("999999"), 1);
    EXPECT_EQ(favouriteCount(), 2);
}

// The statement text is compared literally, including the column name voivetype and the
// placeholders :a1 to :a10, which take the fields in voice() order.
TEST_F(FavouritesTest, InsertRunsTheEditorStatementWithTheFieldsInOrder)
{
    ASSERT_EQ(favoritevoicestore::save(voice("Narrator", "7"), true), 1);
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_EQ(statements.last(), favoritevoicestore::insertStatement());
    EXPECT_EQ(statements.last(),
              "INSERT INTO googleVoiceList (customname, language,sex, voivetype,voicename,speed,pitch,volume,"
              "Profiles,orderid) VALUES( :a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8,:a9,:a10)");
    const auto stored = rows("select customname,language,sex,voivetype,voicename,speed,pitch,volume,Profiles,"
                             "orderid from googleVoiceList where customname='Narrator'");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], (QStringList{"Narrator", "German", "Male", "Standard", "de-DE-Standard-B", "1.5", "-2.5", "6",
                                      "telephony-class-application", "7"}));
}

// For an update, parameters() adds the Id as an eleventh value bound to :a11; for an insert it
// gives ten. The update changes the row in place, so the count stays 3.
TEST_F(FavouritesTest, UpdateChangesTheRowWithTheId)
{
    TvoiceFavorites favorites;
    favorites.getlist();
    TvoiceFavorite v = voice("Renamed", "9");
    v.Id = favorites.favoritelist[0]->Id;
    EXPECT_EQ(favoritevoicestore::parameters(v, false).size(), 11);
    EXPECT_EQ(favoritevoicestore::parameters(v, false).last(), v.Id);
    EXPECT_EQ(favoritevoicestore::parameters(v, true).size(), 10);
    ASSERT_EQ(favoritevoicestore::save(v, false), 1);
    EXPECT_EQ(statements.last(),
              "UPDATE googleVoiceList  set customname=:a1,language=:a2, sex=:a3,voivetype =:a4, voicename =:a5,  "
              "speed =:a6,pitch=:a7, volume=:a8,Profiles =:a9,orderid =:a10 where id=:a11");
    EXPECT_EQ(favouriteCount(), 3);
    const auto stored =
        rows(("select customname,speed,orderid from googleVoiceList where Id=" + v.Id.toStdString()).c_str());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], (QStringList{"Renamed", "1.5", "9"}));
}

// Inserting, or renaming to, a customname another row already has makes save return -1. No row is
// added, and the renamed row keeps its old name.
TEST_F(FavouritesTest, DuplicateCustomNameFailsInInsertAndUpdate)
{
    TvoiceFavorites favorites;
    favorites.getlist();
    const QString taken = favorites.favoritelist[0]->customname;
    EXPECT_EQ(favoritevoicestore::save(voice(taken, "4"), true), -1);
    TvoiceFavorite other = voice(taken, "2");
    other.Id = favorites.favoritelist[1]->Id;
    EXPECT_EQ(favoritevoicestore::save(other, false), -1);
    EXPECT_EQ(favouriteCount(), 3);
    EXPECT_EQ(rows(("select customname from googleVoiceList where Id=" + other.Id.toStdString()).c_str())[0][0],
              favorites.favoritelist[1]->customname);
}
