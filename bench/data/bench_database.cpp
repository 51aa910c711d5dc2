// Cost of the open-per-operation frame of the database queries, against the
// same query on a connection that stays open, and of a batch insert inside one
// caller transaction. Works on a fresh database in a temporary data home.

#include "app/appsettings.h"
#include "data/cipherdatabase.h"
#include "data/sqlquery.h"
#include "data/tclasssqllite.h"
#include "data/tdatamodule1.h"
#include "support/testsupport.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs work the given number of times and returns the middle time in milliseconds; 301 runs give
// index 150, and 15 runs give index 7.
double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same single-voice query, run directly on a connection that stays open, so it can be set
// against the framed call.
const QString oneVoice = QStringLiteral("select Id,customname,language,sex,voivetype,voicename,speed,pitch,volume,"
                                        "Profiles,orderid from googleVoiceList where customname=:A1 order by orderid");

} // namespace

int main()
{
    // The temporary home and default settings are set up first, so that the database created by
    // DataModuleCreate lands in the temporary folder.
    TempHome home;
    setAppSettings(AppSettings::defaults());
    TDataModule1 dm;
    // The global DataModule1 points at dm before DataModuleCreate and before the TclassSqlLite
    // calls below.
    DataModule1 = &dm;
    dm.DataModuleCreate();

    QStringList names;
    // The first favourite voice is used as the query key; a template without favourites ends the
    // bench with exit status 1.
    TclassSqlLite().getfrivatevoicelist(names);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no favourite voices in the template\n");
        return 1;
    }
    const QString name = names.first();
    const int runs = 301;

    // First open of the run: the key is derived here.
    cipherdatabase::forgetDerivedKeys();
    // Timed once rather than as a median, because only the first open after the key cache is
    // cleared pays for deriving the key.
    QElapsedTimer first;
    first.start();
    dm.openConnection();
    dm.closeConnection();
    const double firstOpen = static_cast<double>(first.nsecsElapsed()) / 1e6;

    const double passphraseOpen = medianMs(15, [&] {
        // The handle is closed inside the timed work, so each sample covers both the open and the
        // close.
        sqlite3_close_v2(cipherdatabase::openWithPassphrase(dm.databaseString, dm.databasePassword));
    });

    // Each of the 301 calls opens and closes its own connection around the query.
    const double framed = medianMs(runs, [&] {
        TvoiceFavorite v;
        TclassSqlLite().getfrivatevoiceone(name, v);
    });

    dm.openConnection();
    const double openQuery = medianMs(runs, [&] {
        SqlQuery q;
        dm.getdatasfromSql(oneVoice, QStringList{name}, q);
        TvoiceFavorite v;
        // Every returned row is read, so the work matches what the framed call does with its
        // result.
        for (; !q.eof(); q.next())
            v.customname = q.fieldByName(QStringLiteral("customname"));
        q.close();
    });

    // 500 voice rows, as the list refresh inserts them.
    const QString insert = QStringLiteral(
        "insert into googleSoundList (languagecode,voicename,sex,voicetype) values (:a1,:a2,:a3,:a4)");
    QList<QStringList> rows;
    for (int i = 0; i < 500; ++i)
        rows.append({QStringLiteral("en-US"), QStringLiteral("en-US-Bench-%1").arg(i), QStringLiteral("Female"),
                     QStringLiteral("Bench")});
    // Each of the 5 runs inserts the same 500 rows between one begin and one commit.
    const double batchInTransaction = medianMs(5, [&] {
        dm.ExecuteSql(QStringLiteral("begin"));
        dm.ExecuteSql(insert, rows);
        dm.ExecuteSql(QStringLiteral("commit"));
    });
    QElapsedTimer auto500;
    auto500.start();
    // Without the surrounding begin, each row is committed on its own; this is timed only once.
    dm.ExecuteSql(insert, rows);
    const double batchAutocommit = static_cast<double>(auto500.nsecsElapsed()) / 1e6;
    dm.closeConnection();

    std::printf("first open of the run (key derived):     %8.3f ms\n", firstOpen);
    std::printf("open with the passphrase (median of 15): %8.3f ms\n", passphraseOpen);
    std::printf("getfrivatevoiceone, open/close frame:    %8.3f ms (median of %d)\n", framed, runs);
    std::printf("same query on an open connection:        %8.3f ms (median of %d)\n", openQuery, runs);
    // For example, framed 0.600 ms against an open query of 0.200 ms prints 3.00x.
    std::printf("ratio:                                   %8.2fx (goal <= 3x)\n", framed / openQuery);
    std::printf("500-row batch in one transaction:        %8.3f ms (median of 5; goal well under 100 ms)\n",
                batchInTransaction);
    std::printf("500-row batch, autocommit per row:       %8.3f ms (for reference)\n", batchAutocommit);
    return 0;
}
