// The service client against real servers on 127.0.0.1: what goes on the wire
// and what comes back from answers good and bad.

#include "localservers.h"

#include "app/platform.h"
#include "app/unitcommon.h"
#include "service/tmyhttpclass.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QRegularExpression>

#include <functional>
#include <set>

namespace {

const QString email = QStringLiteral("ann@example.com");
const QString digest = QStringLiteral("5eb65d433a752f20d1da4eb86c784c8a"); // md5 of "secret"
const QString appkey = QStringLiteral("K3y0fTheApp");
const std::string stamp = "3786998400000"; // 2020-01-01 00:00:00.000, see the clock below

// Always gives 2020-01-01 00:00 with no zone, the instant whose stamp is the constant above.
// ServiceTest, not this class, installs it as the platform clock.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2020, 1, 1), QTime(0, 0)); }
};

// Computed with Qt rather than md5hex, so the expected signatures do not come from the code under
// test.
std::string md5(const std::string &ascii)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(ascii), QCryptographicHash::Md5).toHex().toStdString();
}

// Shared state, clock and time-outs as a test sets them, restored afterwards.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The indexes used in TearDown follow the order of this list.
        m_saved = {Unitcommon::serviceurl, Unitcommon::appkey, Unitcommon::emailaccount, Unitcommon::password,
                   Unitcommon::mytoken};
        platform::setClock(&m_clock);
        // Every operation goes below this prefix, so recorded targets start with
        // /myservice/texttospeechv1/.
        Unitcommon::serviceurl = server.baseUrl() + QStringLiteral("myservice/texttospeechv1/");
        Unitcommon::appkey = appkey;
    }
    void TearDown() override
    {
        platform::setClock(nullptr);
        Unitcommon::serviceurl = m_saved[0];
        Unitcommon::appkey = m_saved[1];
        Unitcommon::emailaccount = m_saved[2];
        Unitcommon::password = m_saved[3];
        Unitcommon::mytoken = m_saved[4];
        // Time-outs are set back to 50 000 ms rather than to saved values, and tests that shorten
        // them rely on this.
        TmyHttpclass::connectTimeoutMs = 50000;
        TmyHttpclass::responseTimeoutMs = 50000;
    }

    RecordedRequest onlyRequest() const
    {
        const auto all = server.requests();
        EXPECT_EQ(all.size(), 1u);
        // Gives back an empty request when nothing was recorded, so a failed count is reported
        // instead of reading past the end.
        return all.empty() ? RecordedRequest{} : all.front();
    }

    // The fixture is built anew for each test, so each test gets its own port and an empty record.
    RecordingServer server;

private:
    FixedClock m_clock;
    QStringList m_saved;
};

// The Request-Id is fresh each time: check its shape, then put a marker in
// its place so the rest of the target can be compared as a whole.
std::string withoutRequestId(const std::string &target)
{
    // The id must stand between '?' or '&' and the next '&' or the end; both delimiters are kept
    // through the two capture groups.
    static const QRegularExpression rid(QStringLiteral("([?&]Request-Id=)[0-9A-F]{32}(&|$)"));
    QString t = QString::fromStdString(target);
    EXPECT_TRUE(rid.match(t).hasMatch()) << target;
    return t.replace(rid, QStringLiteral("\\1{RID}\\2")).toStdString();
}

// Names of the query fields in the order they stand in the raw target.
std::vector<std::string> fieldOrder(const std::string &target)
{
    std::vector<std::string> names;
    // Takes everything after the first '?'. A field without '=' is listed by its whole text.
    const QString query = QString::fromStdString(target).section(QLatin1Char('?'), 1);
    for (const QString &field : query.split(QLatin1Char('&')))
        names.push_back(field.section(QLatin1Char('='), 0, 0).toStdString());
    return names;
}

struct AccountCase
{
    const char *label;
    std::function<QString(TmyHttpclass &)> call;
    std::string target; // {SIGN} stands for the account signature
};

// The fields every account operation sends, in this order, after Request-Id and any username; only
// verity comes later.
const std::string common =
    "&emailaccount=ann@example.com&password=5eb65d433a752f20d1da4eb86c784c8a"
    "&Protocol=1&Net-State=1&Applicator=1&appkey=K3y0fTheApp&timestamp=3786998400000&sign={SIGN}";
const std::string head = "/?Service-Type=synthesis&Application-Id=trhunjk&Request-Id={RID}";
const QString code32 = QStringLiteral("0123456789abcdef0123456789ABCDEF");

class AccountRequestTest : public ServiceTest, public ::testing::WithParamInterface<AccountCase>
{
};

TEST_P(AccountRequestTest, SendsFieldsInOrderWithAnEmptyBody)
{
    server.setReply(R"({"code":"10000","msg":"ok","mytoken":"T1","veritydatetime":"now"})");
    TmyHttpclass client;
    // All these operations are POSTs with every field in the query and an empty body, and each
    // returns the code member of the reply.
    EXPECT_EQ(GetParam().call(client), QStringLiteral("10000"));

    const RecordedRequest req = onlyRequest();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.body, "");
    std::string expected = "/myservice/texttospeechv1" + GetParam().target;
    // The account signature is the MD5 of the email, two bars, the password digest and the stamp;
    // the speech request adds the token after these.
    expected.replace(expected.find("{SIGN}"), 6, md5("ann@example.com||5eb65d433a752f20d1da4eb86c784c8a" + stamp));
    EXPECT_EQ(withoutRequestId(req.target), expected);
}

// SendSignUpdateSecond and SendResetSecond leave verity out when the code is empty, and a
// 32-character mixed-case code goes out unchanged.
INSTANTIATE_TEST_SUITE_P(
    FiveOperations, AccountRequestTest,
    ::testing::Values(AccountCase{"SignFirst",
                                  [](TmyHttpclass &c) {
                                      return c.SendSignUpdateFirst(QStringLiteral("SignFirst"),
                                                                   QStringLiteral("Ann Lee"), email, digest);
                                  },
                                  "/SignFirst" + head + "&username=Ann%20Lee" + common},
                      AccountCase{"SignSecond",
                                  [](TmyHttpclass &c) {
                                      return c.SendSignUpdateSecond(QStringLiteral("SignSecond"), email, digest,
                                                                    QStringLiteral("4711"));
                                  },
                                  "/SignSecond" + head + common + "&verity=4711"},
                      AccountCase{"SignSecondWithoutCode",
                                  [](TmyHttpclass &c) {
                                      return c.SendSignUpdateSecond(QStringLiteral("SignSecond"), email, digest,
                                                                    QString());
                                  },
                                  "/SignSecond" + head + common},
                      AccountCase{"login",
                                  [](TmyHttpclass &c) {
                                      QString token;
                                      const QString code = c.SendSignIn(QStringLiteral("login"), email, digest, token);
                                      // A lost token changes the returned value, so the comparison
                                      // with "10000" also checks the token.
                                      return token == QStringLiteral("T1") ? code : QStringLiteral("token lost");
                                  },
                                  "/login" + head + common},
                      AccountCase{"resetFirst",
                                  [](TmyHttpclass &c) {
                                      return c.SendResetFirst(QStringLiteral("resetFirst"), QStringLiteral("Ann Lee"),
                                                              email, digest);
                                  },
                                  "/resetFirst" + head + "&username=Ann%20Lee" + common},
                      AccountCase{"resetSecond",
                                  [](TmyHttpclass &c) {
                                      return c.SendResetSecond(QStringLiteral("resetSecond"), QStringLiteral("Ann Lee"),
                                                               email, digest, code32);
                                  },
                                  "/resetSecond" + head + "&username=Ann%20Lee" + common +
                                      "&verity=0123456789abcdef0123456789ABCDEF"},
                      AccountCase{"resetSecondWithoutCode",
                                  [](TmyHttpclass &c) {
                                      return c.SendResetSecond(QStringLiteral("resetSecond"), QStringLiteral("Ann Lee"),
                                                               email, digest, QString());
                                  },
                                  "/resetSecond" + head + "&username=Ann%20Lee" + common}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(ServiceTest, NonAsciiUserNameArrivesIntact)
{
    server.setReply(R"({"code":"10000"})");
    TmyHttpclass client;
    client.SendSignUpdateFirst(QStringLiteral("SignFirst"), QStringLiteral("Zoë Ångström"), email, digest);
    const RecordedRequest req = onlyRequest();
    // The raw target must carry the name as percent-encoded UTF-8, and the server's decoded params
    // must give the same bytes back.
    EXPECT_NE(req.target.find("&username=Zo%C3%AB%20%C3%85ngstr%C3%B6m&"), std::string::npos) << req.target;
    ASSERT_EQ(req.params.count("username"), 1u);
    EXPECT_EQ(req.params.find("username")->second, "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m");
}

TEST_F(ServiceTest, SpeechRequestCarriesSettingsTextAndToken)
{
    Unitcommon::emailaccount = email;
    Unitcommon::password = digest;
    Unitcommon::mytoken = QStringLiteral("tok-1");
    server.setReply(R"({"code":"10000","audio":"QUJD"})");

    TmyHttpclass client;
    QString reply;
    // Three characters, two of them accented: five bytes of UTF-8.
    const QString text = QStringLiteral("été");
    // The last argument is sent as the length field; here it is the UTF-8 byte count, 5. The call
    // returns 1 and puts the raw reply body into reply.
    ASSERT_EQ(client.getvoicefromgoogle(text, QStringLiteral("French (France)"), QStringLiteral("fr-FR-Wavenet-A"),
                                        QStringLiteral("1.25"), QStringLiteral("-2"), QStringLiteral("0.5"), QString(),
                                        reply, QStringLiteral("ssml"), QString::number(text.toUtf8().size())),
              1);
    EXPECT_EQ(reply, QStringLiteral(R"({"code":"10000","audio":"QUJD"})"));

    const RecordedRequest req = onlyRequest();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.body, "\xC3\xA9t\xC3\xA9");
    // rfind at position 0 tests that the target starts with this prefix.
    EXPECT_EQ(req.target.rfind("/myservice/texttospeechv1/speech/?", 0), 0u) << req.target;
    // Nothing that may not stand in a URL goes out unencoded.
    static const QRegularExpression urlChars(QStringLiteral(R"(^[A-Za-z0-9\-._~:/?#\[\]@!$&'()*+,;=%]*$)"));
    EXPECT_TRUE(urlChars.match(QString::fromStdString(req.target)).hasMatch()) << req.target;
    // Compared on the raw target, because the server's params do not keep the order of the fields.
    EXPECT_EQ(fieldOrder(req.target),
              (std::vector<std::string>{"Service-Type", "Application-Id", "Request-Id", "emailaccount", "password",
                                        "Protocol", "Net-State", "Applicator", "SoundConfig", "appkey", "timestamp",
                                        "sign", "mymode", "length", "mytoken"}));

    auto param = [&](const char *name) {
        EXPECT_EQ(req.params.count(name), 1u) << name;
        const auto it = req.params.find(name);
        return it == req.params.end() ? std::string() : it->second;
    };
    EXPECT_EQ(param("Service-Type"), "synthesis");
    EXPECT_EQ(param("Application-Id"), "trhunjk");
    EXPECT_EQ(param("emailaccount"), "ann@example.com");
    EXPECT_EQ(param("password"), digest.toStdString());
    EXPECT_EQ(param("appkey"), "K3y0fTheApp");
    EXPECT_EQ(param("timestamp"), stamp);
    // Unlike the account operations, the speech signature ends with the token.
    EXPECT_EQ(param("sign"), md5("ann@example.com||5eb65d433a752f20d1da4eb86c784c8a" + stamp + "tok-1"));
    EXPECT_EQ(param("mymode"), "ssml");
    EXPECT_EQ(param("length"), "5");
    EXPECT_EQ(param("mytoken"), "tok-1");
    // The JSON arrives intact once the server has percent-decoded the query.
    EXPECT_EQ(param("SoundConfig"),
              R"({"Id":"","customname":"","orderid":"","language":"fr-FR","Voice_type":"","Voice_sex":"123",)"
              R"("Voice_name":"fr-FR-Wavenet-A","speakingRate":"1.25","pitch":"0.5","volumeGainDb":"-2",)"
              R"("Voice_Profiles":""})");
}

TEST_F(ServiceTest, SendsOnlyTheUserAgentOfItsOwn)
{
    Unitcommon::mytoken = QStringLiteral("t");
    TmyHttpclass client;
    // http() sends a POST with no body to the address as given, without the service prefix.
    client.http(server.baseUrl() + QStringLiteral("datadocuments/versionss"));
    QString reply;
    const QString text(3000, QLatin1Char('x')); // large enough for libcurl to think of "Expect"
    client.getvoicefromgoogle(text, {}, QStringLiteral("en-US-Standard-A"), QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("0"), QString(), reply, QStringLiteral("text"), QStringLiteral("3000"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/datadocuments/versionss");
    // Both the empty POST and the speech POST must carry exactly Content-Length, Host and the
    // fixed User-Agent, with no header added by the transfer library.
    for (const RecordedRequest &req : requests) {
        EXPECT_EQ(req.method, "POST");
        std::set<std::string> names;
        for (const auto &[name, value] : req.headers) {
            // cpp-httplib adds the peer's address for its handlers.
            if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0)
                names.insert(QString::fromStdString(name).toLower().toStdString());
        }
        EXPECT_EQ(names, (std::set<std::string>{"content-length", "host", "user-agent"}));
        EXPECT_EQ(req.header("User-Agent"),
                  "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                  "Chrome/69.0.3497.100 Safari/537.36");
    }
    EXPECT_EQ(requests[0].header("Content-Length"), "0");
    // The speech request sends its 3000 characters of text as the body.
    EXPECT_EQ(requests[1].header("Content-Length"), "3000");
}

TEST_F(ServiceTest, ReplyStatusIsNotExamined)
{
    server.setReply("error", "text/plain", 500);
    // The body comes back even with status 500.
    EXPECT_EQ(TmyHttpclass().http(server.baseUrl()), QStringLiteral("error"));
}

TEST_F(ServiceTest, GzipReplyIsDecoded)
{
    // The body is decompressed before it is read as text or as JSON.
    server.setReply(gzipped(R"({"code":"10000","mytoken":"Z"})"), "application/json", 200, "gzip");
    EXPECT_EQ(TmyHttpclass().http(server.baseUrl()), QStringLiteral(R"({"code":"10000","mytoken":"Z"})"));
    QString token;
    EXPECT_EQ(TmyHttpclass().SendSignIn(QStringLiteral("login"), email, digest, token), QStringLiteral("10000"));
    EXPECT_EQ(token, QStringLiteral("Z"));
}

TEST_F(ServiceTest, ReplyIsReadInItsDeclaredCharset)
{
    // 0xE9 and 0x80 are "é" and "€" in windows-1252; with an empty Content-Type, UTF-8 is used.
    server.setReply("{\"code\":\"10000\",\"msg\":\"caf\xe9 \x80\"}", "application/json; charset=windows-1252");
    EXPECT_EQ(TmyHttpclass().http(server.baseUrl()), QStringLiteral("{\"code\":\"10000\",\"msg\":\"café €\"}"));
    server.setReply("\x93\xfa\x96\x7b", "text/plain; charset=Shift_JIS");
    EXPECT_EQ(TmyHttpclass().http(server.baseUrl()), QStringLiteral("日本"));
    server.setReply("\xc3\xa9", "");
    EXPECT_EQ(TmyHttpclass().http(server.baseUrl()), QStringLiteral("é"));
}

struct ReplyCase
{
    const char *label;
    std::string body;
    const char *code;
    const char *token;
};

class AccountReplyTest : public ServiceTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(AccountReplyTest, GivesTheCodeOrNothing)
{
    server.setReply(GetParam().body);
    // Starts stale, so the test sees that SendSignIn clears the token whenever the reply has none,
    // failures included.
    QString token = QStringLiteral("stale");
    EXPECT_EQ(TmyHttpclass().SendSignIn(QStringLiteral("login"), email, digest, token).toStdString(), GetParam().code);
    EXPECT_EQ(token.toStdString(), GetParam().token);
    EXPECT_EQ(
        TmyHttpclass().SendResetFirst(QStringLiteral("resetFirst"), QStringLiteral("a"), email, digest).toStdString(),
        GetParam().code);
}

// Only an object reply gives a code. "11000" shows that a code other than success is returned as
// it came.
INSTANTIATE_TEST_SUITE_P(
    Replies, AccountReplyTest,
    ::testing::Values(ReplyCase{"Empty", "", "", ""}, ReplyCase{"Html", "<html><body>502</body></html>", "", ""},
                      ReplyCase{"Array", R"([{"code":"10000","mytoken":"T"}])", "", ""},
                      ReplyCase{"Null", "null", "", ""}, ReplyCase{"Number", "10000", "", ""},
                      ReplyCase{"Truncated", R"({"code":"10000")", "", ""},
                      ReplyCase{"OtherCaseAndExtraMembers",
                                R"({"CODE":"10000","Msg":"hi","unused":{"a":[1]},"MyToken":"T9","x":2})", "10000",
                                "T9"},
                      ReplyCase{"NoToken", R"({"code":"10000","msg":"ok"})", "10000", ""},
                      ReplyCase{"AddressTaken", R"({"code":"11000"})", "11000", ""}),
    [](const auto &info) { return std::string(info.param.label); });

// Every operation, run against a peer that gives no reply: the same outcome as
// a broken connection.
void expectTransportFailure(const QString &baseUrl)
{
    // Pointing serviceurl at the peer sends the account and speech calls there too. On failure
    // every call gives empty text and clears its output, while getvoicefromgoogle still returns 1.
    Unitcommon::serviceurl = baseUrl;
    TmyHttpclass client;
    EXPECT_EQ(client.http(baseUrl), QString());
    QString token = QStringLiteral("stale");
    EXPECT_EQ(client.SendSignIn(QStringLiteral("login"), email, digest, token), QString());
    EXPECT_EQ(token, QString());
    EXPECT_EQ(client.SendSignUpdateFirst(QStringLiteral("SignFirst"), QStringLiteral("a"), email, digest), QString());
    QString reply = QStringLiteral("stale");
    EXPECT_EQ(client.getvoicefromgoogle(QStringLiteral("hi"), {}, QStringLiteral("en-US-Standard-A"),
                                        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QString(), reply,
                                        QStringLiteral("text"), QStringLiteral("2")),
              1);
    EXPECT_EQ(reply, QString());
}

TEST_F(ServiceTest, ServerThatNeverAnswersGivesNothing)
{
    // Short time-outs keep the four calls from waiting 50 s each on the silent peer.
    TmyHttpclass::connectTimeoutMs = 300;
    TmyHttpclass::responseTimeoutMs = 300;
    // The listener has to outlive the calls, so that their connections stay queued in its backlog
    // of 8 until they are counted.
    SilentListener silent;
    expectTransportFailure(silent.baseUrl());
    // The four requests did connect; it is the missing answer that ended them.
    EXPECT_EQ(silent.takeWaitingConnections(), 4);
}

TEST_F(ServiceTest, RefusedConnectionGivesNothing)
{
    // The port was bound and closed at once, so connecting to it is refused rather than left
    // waiting.
    expectTransportFailure(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
}

} // namespace
