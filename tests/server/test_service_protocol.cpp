// The service over real HTTP on 127.0.0.1: the built binary with a temporary
// data folder, requests composed and signed as the desktop program does.
#include "servicefixture.h"

#include "mp3codec.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

using namespace servicetest;

namespace {

constexpr const char *voice = "en-US-Standard-A";
const std::string sentence = "The quick brown fox jumps over the lazy dog, and then it runs home.";

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string, which the
// document test rejects with its non-empty assertion.
std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixture that gives each test its own temporary data folder, a freshly started service on it, and
// a client bound to that service's port.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder sits inside the temporary directory, so every test starts with no
        // accounts, no outbox mail and no log.
        data = tmp.path() / "data";
        service = std::make_unique<ServiceProcess>(data);
        // The client is created after the service because it needs the port the service reports.
        client = std::make_unique<Client>(service->port());
    }

    // Builds a request carrying only operation, address and password digest; every other field
    // keeps its default, and the sign-up, reset and speech helpers fill in the rest.
    static Request make(const std::string &op, const std::string &email, const std::string &digest)
    {
        Request r;
        r.operation = op;
        r.email = email;
        r.digest = digest;
        return r;
    }

    // Signs up and signs in; returns the token.
    std::string account(const std::string &email, const std::string &password)
    {
        // Phase one mails a security code; phase two must echo that code back in verity, read from
        // the outbox by securityCodeFor.
        Request first = make("SignFirst", email, md5(password));
        first.userName = "Tester";
        EXPECT_EQ(client->send(first)["code"], "10000");
        Request second = make("SignSecond", email, md5(password));
        second.verity = securityCodeFor(data, email);
        EXPECT_EQ(client->send(second)["code"], "10000");
        const auto reply = client->send(make("login", email, md5(password)));
        EXPECT_EQ(reply["code"], "10000");
        // An empty token comes back if sign-in failed, so later speech calls fail visibly instead
        // of the helper throwing.
        return reply.value("mytoken", "");
    }

    // Speech defaults to plain text with the shared voice, so a test only states what it varies.
    static Request speech(const std::string &email, const std::string &password, const std::string &token,
                          const std::string &text, const std::string &mode = "text",
                          const std::string &config = soundConfig(voice))
    {
        Request r = make("speech", email, md5(password));
        r.token = token;
        r.body = text;
        r.mode = mode;
        r.soundConfig = config;
        return r;
    }

    // The decoded audio of a successful speech reply.
    voxservice::AudioInfo audioOf(const Request &r)
    {
        // Sends the request and base64-decodes the audio field. A failed reply gives empty bytes,
        // and probeAudio then reports ok as false, which callers assert on.
        const auto reply = client->send(r);
        EXPECT_EQ(reply.value("code", ""), "10000");
        const std::string bytes = base64Decode(reply.value("audio", ""));
        return voxservice::probeAudio(bytes);
    }

    // tmp is declared first, so it is destroyed after client and service, and the service is gone
    // before its data folder is removed.
    TempDir tmp;
    std::filesystem::path data;
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<Client> client;
};

TEST_F(ServiceTest, StartLinesNameTheAddressAndTheOutbox)
{
    // The start output must show the loopback URL with the actual port and the full path of the
    // outbox's new folder.
    EXPECT_NE(service->startOutput().find("http://127.0.0.1:" + std::to_string(service->port()) + "/"),
              std::string::npos);
    EXPECT_NE(service->startOutput().find((data / "outbox" / "new").string()), std::string::npos);
}

// The account life cycle in the order a person meets it.
TEST_F(ServiceTest, AccountJourneyFromSignUpToResetAndSignInAgain)
{
    const std::string email = "Ada.Lovelace@example.org";
    const std::string pw1 = "first-secret";
    const std::string pw2 = "second-secret";

    // Sign-up, phase 1: a code arrives in the outbox, on its own line and nowhere else.
    Request first = make("SignFirst", email, md5(pw1));
    first.userName = "Ada";
    auto reply = client->send(first);
    EXPECT_EQ(reply["code"], "10000");
    // Phase one of sign-up only mails a code; it hands out no token.
    EXPECT_FALSE(reply.contains("mytoken"));
    std::string message;
    const std::string code = securityCodeFor(data, email, &message);
    ASSERT_FALSE(code.empty());
    // find and rfind agree only when the code occurs exactly once in the message.
    EXPECT_EQ(message.find(code), message.rfind(code)) << "the code must appear once";
    EXPECT_NE(message.find("\r\nSecurity code: " + code + "\r\n"), std::string::npos);
    EXPECT_NE(message.find("\r\nTo: " + email + "\r\n"), std::string::npos);

    // Phase 2: a wrong code, then the right one, then the same one again.
    Request second = make("SignSecond", email, md5(pw1));
    // Picks a code that is surely wrong: normally all zeros, but if the real code happens to be
    // 00000000, then 11111111.
    second.verity = code == "00000000" ? "11111111" : "00000000";
    EXPECT_EQ(client->send(second)["code"], "11002");
    // A fresh Request-Id and time stamp keep the resend from being refused as a replay (20005), so
    // the reply reflects the code check.
    second.requestId = newRequestId();
    second.timestamp = localStamp();
    second.verity = code;
    EXPECT_EQ(client->send(second)["code"], "10000");
    second.requestId = newRequestId();
    second.timestamp = localStamp();
    EXPECT_EQ(client->send(second)["code"], "11002") << "a code works once";

    // The address is taken, whatever the case of its letters.
    Request again = make("SignFirst", "ada.lovelace@EXAMPLE.org", md5(pw1));
    again.userName = "Ada";
    EXPECT_EQ(client->send(again)["code"], "11000");

    // Sign-in: a wrong password, then the right one.
    EXPECT_EQ(client->send(make("login", email, md5("wrong")))["code"], "12001");
    reply = client->send(make("login", email, md5(pw1)));
    ASSERT_EQ(reply["code"], "10000");
    const std::string token1 = reply["mytoken"];
    // A sign-in token is 64 characters long.
    EXPECT_EQ(token1.size(), 64u);

    // Speech with that token.
    EXPECT_EQ(client->send(speech(email, pw1, token1, sentence))["code"], "10000");

    // A second sign-in ends the first token.
    reply = client->send(make("login", email, md5(pw1)));
    ASSERT_EQ(reply["code"], "10000");
    const std::string token2 = reply["mytoken"];
    EXPECT_NE(token1, token2);
    // After the second sign-in the first token is refused with 13000, while a token that was never
    // issued gets 13001.
    EXPECT_EQ(client->send(speech(email, pw1, token1, sentence))["code"], "13000");
    EXPECT_EQ(client->send(speech(email, pw1, token2, sentence))["code"], "10000");
    EXPECT_EQ(client->send(speech(email, pw1, std::string(64, 'a'), sentence))["code"], "13001");

    // Reset, phase 1: a 32-character code.
    Request resetFirst = make("resetFirst", email, md5(pw2));
    resetFirst.userName = "Ada L.";
    reply = client->send(resetFirst);
    EXPECT_EQ(reply["code"], "10000");
    // The reset reply must carry a non-empty veritydatetime.
    EXPECT_FALSE(reply.value("veritydatetime", "").empty());
    const std::string resetCode = securityCodeFor(data, email, &message);
    ASSERT_EQ(resetCode.size(), 32u);
    EXPECT_EQ(message.find(resetCode), message.rfind(resetCode));

    Request resetSecond = make("resetSecond", email, md5(pw2));
    resetSecond.userName = "Ada L.";
    // Same trick as for the sign-up code: 32 Z's, unless the real code is exactly that, in which
    // case 32 Y's.
    resetSecond.verity = std::string(32, 'Z') == resetCode ? std::string(32, 'Y') : std::string(32, 'Z');
    EXPECT_EQ(client->send(resetSecond)["code"], "11002");
    resetSecond.requestId = newRequestId();
    resetSecond.timestamp = localStamp();
    resetSecond.verity = resetCode;
    EXPECT_EQ(client->send(resetSecond)["code"], "10000");
    resetSecond.requestId = newRequestId();
    resetSecond.timestamp = localStamp();
    EXPECT_EQ(client->send(resetSecond)["code"], "11002") << "a reset code works once";

    // The reset ended the token and the old password.
    EXPECT_EQ(client->send(speech(email, pw1, token2, sentence))["code"], "13000");
    EXPECT_EQ(client->send(make("login", email, md5(pw1)))["code"], "12001");
    reply = client->send(make("login", email, md5(pw2)));
    EXPECT_EQ(reply["code"], "10000");
    const std::string token3 = reply.value("mytoken", "");
    EXPECT_EQ(client->send(speech(email, pw2, token3, sentence))["code"], "10000");
    // The token belongs with the password digest it was given for.
    EXPECT_EQ(client->send(speech(email, pw1, token3, sentence))["code"], "13002");

    // The log has one line per request and none of the secrets.
    const std::string log = service->log();
    EXPECT_NE(log.find("op=SignFirst"), std::string::npos);
    EXPECT_NE(log.find("op=speech"), std::string::npos);
    EXPECT_NE(log.find("code=13000"), std::string::npos);
    // No security code, token or password digest may appear anywhere in the log.
    for (const std::string &secret : {code, resetCode, token1, token2, token3, md5(pw1), md5(pw2)})
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds a secret";
    // No sign or password fields may appear in the log either.
    EXPECT_EQ(log.find("sign="), std::string::npos);
    EXPECT_EQ(log.find("password="), std::string::npos);
}

// Every check refuses before anything happens: no mail, no new token, and the
// Request-Id of a refused request is still fresh.
TEST_F(ServiceTest, CommonChecksRefuseAndChangeNothing)
{
    const std::string email = "checks@example.org";
    const std::string token = account(email, "password1");
    // Outbox count taken before the refused requests, so any mail they caused would show as a
    // difference.
    const std::size_t mails = outboxCount(data);

    struct Case
    {
        const char *name;
        std::function<void(Request &)> spoil;
        const char *code;
    };
    // Each case spoils one field. Time stamps 2 days behind or 15 hours ahead are refused, while
    // the time-zone test accepts offsets of up to 13 hours either way.
    const std::vector<Case> cases = {
        {"wrong appkey", [](Request &r) { r.appkey = "NotTheKey"; }, "20002"},
        {"wrong sign", [](Request &r) { r.sign = md5("something else"); }, "20003"},
        {"stale time stamp", [](Request &r) { r.timestamp = localStamp(-2LL * 24 * 3600 * 1000); }, "20004"},
        {"time stamp 15 h ahead", [](Request &r) { r.timestamp = localStamp(15LL * 3600 * 1000); }, "20004"},
        {"no Request-Id", [](Request &r) { r.requestId = ""; }, "20001"},
        {"malformed digest", [](Request &r) { r.digest = "abc"; }, "20001"},
    };
    for (const auto &c : cases) {
        // Every spoiled field is tried on both a sign-in and a sign-up.
        for (const char *op : {"login", "SignFirst"}) {
            // A sign-up that got through would mail a code to the fresh address.
            Request r = make(op, std::string(op) == "login" ? email : "fresh@example.org", md5("password1"));
            r.userName = "Tester";
            // The spoiling runs after make, so it overrides whatever the request would otherwise
            // carry.
            c.spoil(r);
            EXPECT_EQ(client->send(r)["code"], c.code) << c.name << " / " << op;
        }
    }
    // A sign-up that was refused sent nothing; the refused sign-ins ended no token.
    EXPECT_EQ(outboxCount(data), mails);
    // The old token still works, so none of the refused sign-ins replaced it.
    EXPECT_EQ(client->send(speech(email, "password1", token, "Still signed in."))["code"], "10000");

    // A refused request does not use up its Request-Id...
    Request login = make("login", email, md5("password1"));
    // The spoiled copy shares the Request-Id of the good request that is sent next.
    Request spoiled = login;
    spoiled.appkey = "NotTheKey";
    EXPECT_EQ(client->send(spoiled)["code"], "20002");
    const auto reply = client->send(login);
    ASSERT_EQ(reply["code"], "10000");
    // ...but a request that went through cannot come again, not even under a new Request-Id.
    EXPECT_EQ(client->send(login)["code"], "20005");
    // Same request under a new Request-Id: still a replay (20005), so replay detection does not
    // rest on the Request-Id alone.
    Request copy = login;
    copy.requestId = newRequestId();
    EXPECT_EQ(client->send(copy)["code"], "20005");
    // The replays changed nothing: the token of the one sign-in still speaks.
    EXPECT_EQ(client->send(speech(email, "password1", reply.value("mytoken", ""), "Yes."))["code"], "10000");
}

TEST_F(ServiceTest, LocalTimeStampsOfAnyTimeZoneAreAccepted)
{
    const std::string email = "zones@example.org";
    account(email, "password1");
    // Offsets of minus 13, minus 1 and plus 13 hours, in milliseconds, are each accepted.
    for (const long long hours : {-13LL, -1LL, 13LL}) {
        Request r = make("login", email, md5("password1"));
        r.timestamp = localStamp(hours * 3600 * 1000);
        EXPECT_EQ(client->send(r)["code"], "10000") << hours << " h";
    }
}

TEST_F(ServiceTest, NonAsciiLettersSignAsQuestionMarks)
{
    // An address with one two-byte letter and one four-byte emoji.
    const std::string email = "j\xC3\xB6rg.\xF0\x9F\x98\x80@example.org"; // ö and an emoji
    Request r = make("SignFirst", email, md5("password1"));
    r.userName = "J\xC3\xB6rg";
    // The text signed in place of the address: the ö becomes one question mark and the emoji two.
    r.signText = "j?rg.??@example.org";
    EXPECT_EQ(client->send(r)["code"], "10000");

    Request raw = make("SignFirst", email, md5("password1"));
    raw.userName = "J\xC3\xB6rg";
    // Without signText the client signs the raw UTF-8, which the service rejects (20003).
    EXPECT_EQ(client->send(raw)["code"], "20003") << "the UTF-8 bytes are not what the program signs";
}

TEST_F(ServiceTest, UnknownOperationAndBadAccountData)
{
    // An operation the service does not know gets 20006.
    EXPECT_EQ(client->send(make("delete", "x@example.org", md5("p")))["code"], "20006");
    Request noUser = make("SignFirst", "x@example.org", md5("p"));
    // A sign-up without a user name gets 11001, the same code as a malformed address.
    EXPECT_EQ(client->send(noUser)["code"], "11001");
    Request badAddress = make("SignFirst", "not an address", md5("p"));
    badAddress.userName = "X";
    EXPECT_EQ(client->send(badAddress)["code"], "11001");
    Request resetUnknown = make("resetFirst", "nobody@example.org", md5("p"));
    resetUnknown.userName = "X";
    // Reset for an address with no account gets 14001.
    EXPECT_EQ(client->send(resetUnknown)["code"], "14001");
    // None of these requests produced mail.
    EXPECT_EQ(outboxCount(data), 0u);
}

TEST_F(ServiceTest, SpeechIsAnMp3OfPlausibleLength)
{
    const std::string email = "speech@example.org";
    const std::string token = account(email, "password1");
    const auto reply = client->send(speech(email, "password1", token, sentence));
    ASSERT_EQ(reply["code"], "10000");
    const std::string bytes = base64Decode(reply["audio"]);
    // More than 1000 bytes, which also makes reading the first two bytes below safe.
    ASSERT_GT(bytes.size(), 1000u);
    // An MP3 frame header or an ID3 tag at the start.
    const bool frame = static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(frame || bytes.rfind("ID3", 0) == 0);
    const auto info = voxservice::probeAudio(bytes);
    ASSERT_TRUE(info.ok);
    // The type bits of the probed format must say MPEG.
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
    EXPECT_EQ(info.channels, 1);
    // Fourteen words at a normal pace: a few seconds.
    EXPECT_GT(info.seconds(), 2.0);
    EXPECT_LT(info.seconds(), 8.0);
}

TEST_F(ServiceTest, SsmlBreakOfTwoSecondsMakesTheSoundTwoSecondsLonger)
{
    const std::string email = "ssml@example.org";
    const std::string token = account(email, "password1");
    const auto plain = audioOf(speech(email, "password1", token, "<speak>Hello there how are you</speak>", "ssml"));
    const auto paused = audioOf(
        speech(email, "password1", token, "<speak>Hello there <break time=\"2s\"/> how are you</speak>", "ssml"));
    ASSERT_TRUE(plain.ok && paused.ok);
    // The break adds 2 seconds, within a quarter second either way.
    EXPECT_NEAR(paused.seconds() - plain.seconds(), 2.0, 0.25);
}

TEST_F(ServiceTest, SettingsChangeTheSoundAudiblyAndInOrder)
{
    const std::string email = "settings@example.org";
    const std::string token = account(email, "password1");
    const auto slow = audioOf(speech(email, "password1", token, sentence, "text", soundConfig(voice, "0.5")));
    const auto normal = audioOf(speech(email, "password1", token, sentence, "text", soundConfig(voice, "1")));
    const auto fast = audioOf(speech(email, "password1", token, sentence, "text", soundConfig(voice, "2")));
    // Rates 0.5, 1 and 2: each must be at least 20% longer than the next faster one, so order and
    // a clear change are both checked.
    EXPECT_GT(slow.seconds(), normal.seconds() * 1.2);
    EXPECT_GT(normal.seconds(), fast.seconds() * 1.2);
}

// An <audio> element never makes the engine read a file or run a command.
TEST_F(ServiceTest, AudioElementsReadNothing)
{
    const std::string email = "audio@example.org";
    const std::string token = account(email, "password1");

    // A real five-second sound file: were it played, the speech would be five seconds longer.
    const auto tone = tmp.path() / "tone.wav";
    {
        // Five seconds of 16-bit mono at 22050 Hz: 110250 samples.
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE *f = sf_open(tone.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<short> samples(22050 * 5);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<short>(8000 * std::sin(i * 0.05));
        sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
    }
    const auto marker = tmp.path() / "ran";
    // A source with entity-escaped quotes and three shell command forms, each of which would
    // create the marker file if a shell ran it.
    const std::string quoteSrc = "x&quot;; touch " + marker.string() + "; echo &quot;&apos;$(touch " + marker.string()
                                 + ")`touch " + marker.string() + "`";

    // The same element with a source that does not exist: what a refused source sounds like.
    const auto spoken = [&](const std::string &src) {
        return audioOf(speech(email, "password1", token,
                              "<speak>Before. <audio src=\"" + src + "\">Sound.</audio> After.</speak>", "ssml"));
    };
    // The length of speech around a source that does not exist is the reference for a source that
    // was not played.
    const auto base = spoken((tmp.path() / "missing.wav").string());
    ASSERT_TRUE(base.ok);
    for (const std::string &src : {tone.string(), std::string("/etc/passwd"), quoteSrc}) {
        const auto info = spoken(src);
        ASSERT_TRUE(info.ok) << src;
        // Within 0.1 seconds of the reference means the five-second tone, or any other file, was
        // not inserted.
        EXPECT_LT(std::abs(info.seconds() - base.seconds()), 0.1) << src;
        // The self-closing form of the element must also be accepted.
        const std::string selfClosing = "<speak>Before. <audio src=\"" + src + "\"/> After.</speak>";
        EXPECT_EQ(client->send(speech(email, "password1", token, selfClosing, "ssml"))["code"], "10000");
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a command ran";
}

TEST_F(ServiceTest, SpeechRequestsOutOfBoundsAreRefused)
{
    const std::string email = "bounds@example.org";
    const std::string token = account(email, "password1");
    struct Case
    {
        const char *name;
        std::function<void(Request &)> change;
        const char *code;
    };
    const std::vector<Case> cases = {
        {"5001 bytes", [](Request &r) { r.body = std::string(5001, 'a'); }, "15001"},
        {"length in characters", [](Request &r) { r.body = "\xC3\xA9t\xC3\xA9"; r.length = "3"; }, "15002"},
        {"no text", [](Request &r) { r.body = ""; }, "15003"},
        {"not UTF-8", [](Request &r) { r.body = "caf\xE9"; }, "15003"},
        {"mode html", [](Request &r) { r.mode = "html"; }, "15004"},
        {"config not JSON", [](Request &r) { r.soundConfig = "{voice"; }, "15005"},
        {"rate not a number", [](Request &r) { r.soundConfig = soundConfig(voice, "fast"); }, "15005"},
        {"rate 4.01", [](Request &r) { r.soundConfig = soundConfig(voice, "4.01"); }, "15006"},
        {"rate 0.2", [](Request &r) { r.soundConfig = soundConfig(voice, "0.2"); }, "15006"},
        {"pitch -20.5", [](Request &r) { r.soundConfig = soundConfig(voice, "1", "-20.5"); }, "15006"},
        {"volume 16.5", [](Request &r) { r.soundConfig = soundConfig(voice, "1", "0", "16.5"); }, "15006"},
        {"volume -97", [](Request &r) { r.soundConfig = soundConfig(voice, "1", "0", "-97"); }, "15006"},
        {"unknown language", [](Request &r) { r.soundConfig = soundConfig("xx-XX-Standard-A"); }, "15007"},
        {"other voice type", [](Request &r) { r.soundConfig = soundConfig("en-US-Wavenet-A"); }, "15007"},
        {"limits accepted", [](Request &r) { r.soundConfig = soundConfig(voice, "4", "-20", "16"); }, "10000"},
        {"lower limits accepted", [](Request &r) { r.soundConfig = soundConfig(voice, "0.25", "20", "-96"); }, "10000"},
        {"5000 bytes accepted", [](Request &r) {
             // 1000 copies of "word " make exactly 5000 bytes; resize would trim any overshoot.
             r.body.clear();
             while (r.body.size() < 5000)
                 r.body += "word ";
             r.body.resize(5000);
         }, "10000"},
        {"accented text", [](Request &r) { r.body = "Caf\xC3\xA9 cr\xC3\xA8me."; }, "10000"},
    };
    for (const auto &c : cases) {
        // Each case changes a valid speech request in exactly one way.
        Request r = speech(email, "password1", token, "Hello.");
        c.change(r);
        EXPECT_EQ(client->send(r)["code"], c.code) << c.name;
    }
}

TEST_F(ServiceTest, DocumentsAreTheRepositoryFiles)
{
    // Directory and file paths come from build-time macros, so the test compares against the files
    // in the source tree.
    const std::filesystem::path ref = VOXTRELLIS_REFERENCE_DIR;
    const std::vector<std::pair<std::string, std::filesystem::path>> docs = {
        {"versionss", VOXTRELLIS_VERSIONSS_FILE},
        {"googleLanguageListEnglish.txt", ref / "googleLanguageListEnglish.txt"},
        {"googleSoundList.txt", ref / "googleSoundList.txt"},
    };
    for (const auto &[name, file] : docs) {
        const std::string expected = readFile(file);
        ASSERT_FALSE(expected.empty()) << file;
        for (const char *method : {"GET", "POST"}) {
            // Each document must be served the same way for GET and POST.
            const auto [status, body] = client->raw(method, "/datadocuments/" + name);
            EXPECT_EQ(status, 200) << name << " " << method;
            EXPECT_EQ(body, expected) << name << " " << method;
        }
    }
    // A file not in the published list is not served, even from the same folder.
    EXPECT_EQ(client->raw("GET", "/datadocuments/enginevoices.tsv").first, 404);
    // An encoded parent-directory path must not reach the service's database.
    EXPECT_EQ(client->raw("GET", "/datadocuments/..%2Fservice.db").first, 404);

    // The version document by its own reading rules: at least four lines, "key:value".
    const auto [status, versionss] = client->raw("GET", "/datadocuments/versionss");
    std::map<std::string, std::string> keys;
    std::istringstream lines(versionss);
    std::string line;
    int count = 0;
    // Counts every line and splits at the first colon, so a value may itself contain colons.
    while (std::getline(lines, line)) {
        ++count;
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            keys[line.substr(0, colon)] = line.substr(colon + 1);
    }
    EXPECT_GE(count, 4);
    // The app version served must match the project version of the build.
    EXPECT_EQ(keys["[appversion]"], VOXTRELLIS_PROJECT_VERSION);
    EXPECT_FALSE(keys["[googleLanguageListversion]"].empty());
    EXPECT_FALSE(keys["[googleSoundListversion]"].empty());
}

TEST_F(ServiceTest, HelpPage)
{
    // The help page must be HTML and must contain the program's name.
    const auto [status, body] = client->raw("GET", "/help/");
    EXPECT_EQ(status, 200);
    EXPECT_NE(body.find("<html"), std::string::npos);
    EXPECT_NE(body.find("Tolmere Voxtrellis"), std::string::npos);
}

// A self-signed certificate and key for 127.0.0.1, written as PEM files.
void writeSelfSigned(const std::filesystem::path &cert, const std::filesystem::path &key)
{
    // A 2048-bit RSA key. The ASSERT returns from this function on failure, so the caller should
    // not rely on the files having been written.
    EVP_PKEY *pkey = EVP_RSA_gen(2048);
    ASSERT_NE(pkey, nullptr);
    X509 *x = X509_new();
    // Serial 1, valid from now for 3600 seconds, which is enough for one test.
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME *name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    // Issuer set equal to subject is what makes the certificate self-signed.
    X509_set_issuer_name(x, name);
    // Signing with SHA-256 comes after the key and names are set, because the signature covers
    // them.
    X509_sign(x, pkey, EVP_sha256());
    FILE *f = std::fopen(cert.c_str(), "wb");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(key.c_str(), "wb");
    PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(pkey);
}

TEST(ServiceMail, AMessageThatCannotBeSentIsReportedAndLeavesNoCode)
{
    TempDir tmp;
    // Nothing listens on port 1: the SMTP connection is refused at once.
    ServiceProcess service(tmp.path() / "data", {"--smtp", "smtp://127.0.0.1:1"});
    EXPECT_NE(service.startOutput().find("mail: smtp smtp://127.0.0.1:1"), std::string::npos);
    Client client(service.port());
    Request first;
    first.operation = "SignFirst";
    first.userName = "Nobody";
    first.email = "unsent@example.org";
    first.digest = md5("password1");
    // A mail that cannot be sent is reported as 11004.
    EXPECT_EQ(client.send(first)["code"], "11004");
    // The outbox holds nothing, so no code was kept for the unsent message.
    EXPECT_EQ(outboxCount(tmp.path() / "data"), 0u);
}

TEST(ServiceTls, ServesHttpsWithTheGivenCertificate)
{
    TempDir tmp;
    const auto cert = tmp.path() / "cert.pem";
    const auto key = tmp.path() / "key.pem";
    writeSelfSigned(cert, key);
    ServiceProcess service(tmp.path() / "data", {"--tls-cert", cert.string(), "--tls-key", key.string()});
    EXPECT_NE(service.startOutput().find("https://127.0.0.1:"), std::string::npos);

    httplib::SSLClient cli("127.0.0.1", service.port());
    // The certificate is self-signed, so verification has to be off for the request to get
    // through.
    cli.enable_server_certificate_verification(false);
    auto res = cli.Get("/datadocuments/versionss");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("[appversion]:"), std::string::npos);
    // Plain HTTP gets no answer from it.
    httplib::Client plain("127.0.0.1", service.port());
    // A 5-second read limit stops the plain-HTTP request from hanging on the TLS port.
    plain.set_read_timeout(5, 0);
    auto none = plain.Get("/datadocuments/versionss");
    // Either no response at all or a non-200 status counts as the plain request being refused.
    EXPECT_TRUE(!none || none->status != 200);
}

} // namespace
