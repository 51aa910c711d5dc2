// Update against the companion service, which serves the same reference
// documents the template database was built from.

#include "data/databasetestsupport.h"
#include "server/servicefixture.h"

#include "app/unitcommon.h"
#include "update/tmyversion.h"
#include "update/tupdatedocument.h"
#include "update/updatecommands.h"

namespace {

class ServiceUpdateTest : public DatabaseTest
{
protected:
    ServiceUpdateTest()
        : dm(start())
        , service(tmp.path() / "data")
    {
        Unitcommon::documenturl = QStringLiteral("http://127.0.0.1:%1/datadocuments/").arg(service.port());
    }
    ~ServiceUpdateTest() override { Unitcommon::documenturl.clear(); }

    QList<QList<QStringList>> snapshot() const
    {
        return {rows("select * from googleLanguageList order by id"), rows("select * from googleSoundList order by id"),
                rows("select * from appversion"), rows("select * from googleVoiceList order by Id")};
    }

    std::unique_ptr<TDataModule1> dm;
    servicetest::TempDir tmp;
    servicetest::ServiceProcess service;
    QString programFile = qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN");
};

} // namespace

TEST_F(ServiceUpdateTest, UpdateOnAFreshTemplateReportsSuccessAndChangesNothing)
{
    const auto before = snapshot();
    Tmyversion current;
    updatecommands::checknewversion(current, programFile);
    EXPECT_TRUE(prompter.messages.isEmpty());

    updatecommands::update(current, programFile);
    EXPECT_EQ(prompter.messages, QStringList{"Update successfully!"});
    EXPECT_TRUE(prompter.errors.isEmpty());
    EXPECT_EQ(snapshot(), before);
    // Only the version document was asked for.
    EXPECT_NE(service.log().find("versionss"), std::string::npos) << service.log();
    EXPECT_EQ(service.log().find("googleSoundList"), std::string::npos) << service.log();
}

TEST_F(ServiceUpdateTest, ForcedRefreshesRebuildTheTemplateLists)
{
    const auto before = snapshot();
    TUpdateDocument document;
    ASSERT_TRUE(document.getversionfromweb());
    ASSERT_TRUE(document.getdocutmentfromwebgoogleLanguageList(document.myversion->googleLanguageListversion));
    ASSERT_TRUE(document.getdocutmentfromwebgoogleSoundList(document.myversion->googleSoundListversion));
    // The program reads the lists as the template builder did.
    EXPECT_EQ(snapshot(), before);
}
