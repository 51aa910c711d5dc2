// Runs the real program: one instance per user, and a crashed instance does
// not block the next start.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

class Program
{
public:
    explicit Program(const TempHome &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.dataHome());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.configHome());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
        // Nothing listens here: the program must not reach a real service.
        env.insert(QStringLiteral("VOXTRELLIS_SERVICE_URL"), QStringLiteral("http://127.0.0.1:9/"));
        env.insert(QStringLiteral("VOXTRELLIS_DOCUMENTS_URL"), QStringLiteral("http://127.0.0.1:9/datadocuments/"));
        process.setProcessEnvironment(env);
        process.setProgram(qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN"));
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

} // namespace

TEST(Program, SecondStartEndsAtOnceAndACrashDoesNotBlock)
{
    ASSERT_FALSE(qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN").isEmpty());
    TempHome home;

    Program first(home);
    first.process.start();
    ASSERT_TRUE(first.process.waitForStarted());
    // The first instance keeps running.
    EXPECT_FALSE(first.process.waitForFinished(2000));

    Program second(home);
    second.process.start();
    ASSERT_TRUE(second.process.waitForFinished(10000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);

    first.process.kill(); // as a crash would end it: the lock file stays behind
    ASSERT_TRUE(first.process.waitForFinished());

    Program third(home);
    third.process.start();
    ASSERT_TRUE(third.process.waitForStarted());
    EXPECT_FALSE(third.process.waitForFinished(2000));
}
