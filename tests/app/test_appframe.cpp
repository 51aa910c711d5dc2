/*
 * Covers the start-up pieces that need no service. It checks the default settings and how a
 * settings file and then an environment variable override them. It checks the default list of SSML
 * dialog elements and its order. It checks the single-instance lock: it refuses a second holder,
 * frees after release, and takes over a lock file left behind by a process that no longer runs.
 * Each test that touches files works inside its own TempHome, so config and lock files land in a
 * temporary folder.
 */
#include "app/appsettings.h"
#include "app/singleinstance.h"
#include "app/unitcommon.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

TEST(AppSettings, DefaultsPointAtTheLocalService)
{
    const AppSettings s = AppSettings::defaults();
    EXPECT_TRUE(s.serviceBaseUrl.startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_TRUE(s.serviceBaseUrl.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(s.documentsBaseUrl.endsWith(QStringLiteral("datadocuments/")));
    EXPECT_EQ(s.databasePassword, QStringLiteral("pwotnagube"));
    // The app key must be exactly 32 characters, each an ASCII letter or digit.
    ASSERT_EQ(s.appKey.size(), 32);
    for (QChar c : s.appKey)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128);
    EXPECT_TRUE(s.ssmlReferenceUrl.endsWith(QLatin1Char('#')));
}

TEST(AppSettings, FileThenEnvironment)
{
    TempHome home;
    QDir().mkpath(home.configHome() + QStringLiteral("/tolmere"));
    {
        QSettings f(AppSettings::configFilePath(), QSettings::IniFormat);
        // Written without a trailing slash. load adds one, as the expected value shows.
        f.setValue(QStringLiteral("serviceBaseUrl"), QStringLiteral("https://example.test/base"));
        f.setValue(QStringLiteral("appKey"), QStringLiteral("fromfile"));
    }
    ASSERT_TRUE(AppSettings::configFilePath().startsWith(home.configHome()));
    // The environment variable wins over the file's value. It is unset right after load so later
    // tests see the file alone.
    qputenv("VOXTRELLIS_APPKEY", "fromenv");
    const AppSettings s = AppSettings::load();
    qunsetenv("VOXTRELLIS_APPKEY");
    EXPECT_EQ(s.serviceBaseUrl, QStringLiteral("https://example.test/base/"));
    EXPECT_EQ(s.appKey, QStringLiteral("fromenv"));
    // A setting the file leaves out keeps its default.
    EXPECT_EQ(s.databasePassword, QStringLiteral("pwotnagube"));
}

TEST(Unitcommon, DialogElementsInOrder)
{
    EXPECT_EQ(Unitcommon::defaultDialogElements(),
              (QStringList{"say-as", "break", "audio", "prosody", "sub", "emphasis", "media"}));
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    TempHome home;
    auto first = std::make_unique<SingleInstance>(QStringLiteral("tolmerevoxtrellis"));
    ASSERT_TRUE(first->acquire());
    // The lock lives inside the temporary home, so the test never touches a real instance's lock.
    EXPECT_TRUE(first->lockPath().startsWith(home.path()));
    // QLockFile holds a per-process lock, so a second holder in this process
    // is refused through the same file check a second process meets.
    SingleInstance second(QStringLiteral("tolmerevoxtrellis"));
    EXPECT_FALSE(second.acquire());
    // Destroying the first holder frees the lock, so a third one can take it.
    first.reset();
    SingleInstance third(QStringLiteral("tolmerevoxtrellis"));
    EXPECT_TRUE(third.acquire());
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver)
{
    TempHome home;
    SingleInstance probe(QStringLiteral("tolmerevoxtrellis"));
    // A lock file as a crashed instance leaves it: a pid that runs no process.
    QFile f(probe.lockPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("999999\ntolmere\nnohost\n");
    f.close();
    // acquire takes over the stale lock and succeeds.
    EXPECT_TRUE(probe.acquire());
}
