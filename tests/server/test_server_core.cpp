// The service's parts without HTTP: the digest, the store with a controlled
// clock, the voice settings, the voice table and the engine.
#include "servicefixture.h"

#include "accountstore.h"
#include "mp3codec.h"
#include "referencedocuments.h"
#include "resultcodes.h"
#include "serviceoptions.h"
#include "signature.h"
#include "soundconfig.h"
#include "speechengine.h"
#include "voicecatalog.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace voxservice;
using servicetest::md5;
using servicetest::TempDir;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Md5Hex, CountsEveryNonAsciiUtf16UnitAsQuestionMark)
{
    struct Case
    {
        std::string text;
        std::string bytesHashed;
    };
    // Each case pairs an input with the ASCII text whose md5 it must equal. md5hex counts every
    // non-ASCII UTF-16 unit as one '?', so a character outside the BMP gives two and each
    // malformed byte gives one.
    const std::vector<Case> cases = {
        {"", ""},
        {"abc", "abc"},
        {"caf\xC3\xA9", "caf?"},                 // é: one UTF-16 unit
        {"\xE2\x82\xAC" "5", "?5"},              // €: one unit
        {"a\xF0\x9F\x98\x80" "b", "a??b"},       // emoji: a surrogate pair
        {"x\xFFy", "x?y"},                       // a malformed byte
        {"\xC0\xAF", "??"},                      // an overlong form is two bad bytes
    };
    for (const auto &c : cases)
        EXPECT_EQ(md5hex(c.text), md5(c.bytesHashed)) << c.bytesHashed;
    // Pins the result to the known md5 of "abc", written in lower-case hex.
    EXPECT_EQ(md5hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // requestSign joins e-mail, "||", digest, stamp and token, in that order, before hashing.
    EXPECT_EQ(requestSign("a@b.c", "d41d8cd98f00b204e9800998ecf8427e", "45000", "tok"),
              md5("a@b.c||d41d8cd98f00b204e9800998ecf8427e45000tok"));
}

TEST(Md5Hex, TimeStampEpochIsTheLastDayOf1899)
{
    // Unix time 0 lies 25569 days after 1899-12-30.
    EXPECT_EQ(stampFromUnixMs(0), 25569LL * 86400000LL);
    // 2020-01-01T00:00:00Z is a 13-digit count.
    EXPECT_EQ(std::to_string(stampFromUnixMs(1577836800000LL)).size(), 13u);
}

class StoreTest : public ::testing::Test
{
protected:
    // store is built after tmp and now because members initialise in declaration order, and its
    // constructor relies on tmp.path(). The clock lambda returns now, so tests move time by
    // changing that member.
    StoreTest()
        : store(tmp.path() / "service.db", [this] { return now; }, fastLimits())
    {
    }
    static AccountStore::Limits fastLimits()
    {
        // The minimum pwhash costs keep hashing fast; these tests check the store's rules, not the
        // hash strength.
        AccountStore::Limits l;
        // The slowest part of the hash does not matter here.
        l.pwhashOps = crypto_pwhash_OPSLIMIT_MIN;
        l.pwhashMem = crypto_pwhash_MEMLIMIT_MIN;
        return l;
    }

    void createAccount(const std::string &email, const std::string &password)
    {
        const auto first = store.signFirst("User", email, md5(password));
        ASSERT_EQ(first.code, codes::success);
        ASSERT_EQ(store.signSecond(email, md5(password), first.securityCode).code, codes::success);
    }

    TempDir tmp;
    // A fixed start time keeps the expiry arithmetic exact.
    std::int64_t now = 1'800'000'000'000LL;
    AccountStore store;
};

TEST_F(StoreTest, SignUpCodeExpiresAfterFifteenMinutes)
{
    auto first = store.signFirst("User", "a@example.org", md5("pw1234"));
    // One millisecond past fifteen minutes, the code is refused.
    now += 15 * 60 * 1000 + 1;
    EXPECT_EQ(store.signSecond("a@example.org", md5("pw1234"), first.securityCode).code, codes::wrongCode);

    first = store.signFirst("User", "a@example.org", md5("pw1234"));
    // A new code checked one millisecond before fifteen minutes still succeeds, so the two cases
    // bracket the limit from both sides.
    now += 15 * 60 * 1000 - 1;
    EXPECT_EQ(store.signSecond("a@example.org", md5("pw1234"), first.securityCode).code, codes::success);
}

TEST_F(StoreTest, FiveWrongTriesMakeTheCodeVoid)
{
    const auto first = store.signFirst("User", "b@example.org", md5("pw1234"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(store.signSecond("b@example.org", md5("pw1234"), "wrong" + std::to_string(i)).code,
                  codes::wrongCode);
    // After five wrong codes even the right one gets tooManyTries, and no account has been
    // created.
    EXPECT_EQ(store.signSecond("b@example.org", md5("pw1234"), first.securityCode).code, codes::tooManyTries);
    EXPECT_EQ(store.accountCount(), 0);
    // A new code starts afresh.
    const auto again = store.signFirst("User", "b@example.org", md5("pw1234"));
    EXPECT_EQ(store.signSecond("b@example.org", md5("pw1234"), again.securityCode).code, codes::success);
}

TEST_F(StoreTest, SignSecondWantsTheDigestOfTheFirstPhase)
{
    const auto first = store.signFirst("User", "c@example.org", md5("pw1234"));
    EXPECT_EQ(store.signSecond("c@example.org", md5("other!"), first.securityCode).code, codes::wrongCode);
    EXPECT_EQ(store.signSecond("c@example.org", md5("pw1234"), first.securityCode).code, codes::success);
}

TEST_F(StoreTest, ResetCodeIsThirtyTwoCharactersAndNeedsTheSameUserName)
{
    createAccount("d@example.org", "pw1234");
    // The differently cased address still finds the account, so e-mail addresses compare without
    // regard to case.
    const auto first = store.resetFirst("New Name", "D@Example.org", md5("newpw1"));
    ASSERT_EQ(first.code, codes::success);
    EXPECT_EQ(first.securityCode.size(), 32u);
    EXPECT_EQ(first.expiresMs, now + 15 * 60 * 1000);
    // A wrong user name is refused without using up the code, since the right name then succeeds
    // with the same code.
    EXPECT_EQ(store.resetSecond("Other", "d@example.org", md5("newpw1"), first.securityCode).code, codes::wrongCode);
    EXPECT_EQ(store.resetSecond("New Name", "d@example.org", md5("newpw1"), first.securityCode).code,
              codes::success);
    // After the reset only the new password signs in.
    EXPECT_EQ(store.login("d@example.org", md5("pw1234"), "127.0.0.1").code, codes::wrongLogin);
    EXPECT_EQ(store.login("d@example.org", md5("newpw1"), "127.0.0.1").code, codes::success);
}

TEST_F(StoreTest, FailedSignInsAreLimitedPerAccount)
{
    createAccount("e@example.org", "pw1234");
    // Five failures from five different addresses all count against the one account.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(store.login("e@example.org", md5("bad"), "10.0.0." + std::to_string(i)).code, codes::wrongLogin);
    EXPECT_EQ(store.login("e@example.org", md5("pw1234"), "10.0.0.99").code, codes::loginLocked)
        << "even the right password waits";
    // Just over fifteen minutes later the lock has lapsed.
    now += 15 * 60 * 1000 + 1;
    EXPECT_EQ(store.login("e@example.org", md5("pw1234"), "10.0.0.99").code, codes::success);
}

TEST_F(StoreTest, FailedSignInsAreLimitedPerClientAddress)
{
    createAccount("f@example.org", "pw1234");
    // Twenty failures from one address against twenty unknown accounts lock that address even for
    // a real account, while another address still gets in.
    for (int i = 0; i < 20; ++i)
        store.login("guess" + std::to_string(i) + "@example.org", md5("x"), "10.1.1.1");
    EXPECT_EQ(store.login("f@example.org", md5("pw1234"), "10.1.1.1").code, codes::loginLocked);
    EXPECT_EQ(store.login("f@example.org", md5("pw1234"), "10.1.1.2").code, codes::success);
}

TEST_F(StoreTest, OneValidTokenAndOldOnesAreKnownAsReplaced)
{
    createAccount("g@example.org", "pw1234");
    const auto t1 = store.login("g@example.org", md5("pw1234"), "127.0.0.1").token;
    // The second sign-in, with the address in upper case, issues a new token that displaces t1.
    const auto t2 = store.login("G@EXAMPLE.ORG", md5("pw1234"), "127.0.0.1").token;
    EXPECT_EQ(store.checkToken("g@example.org", md5("pw1234"), t2), codes::success);
    EXPECT_EQ(store.checkToken("g@example.org", md5("pw1234"), t1), codes::tokenReplaced);
    // An empty token and an unknown account both give tokenUnknown, unlike the displaced t1.
    EXPECT_EQ(store.checkToken("g@example.org", md5("pw1234"), ""), codes::tokenUnknown);
    EXPECT_EQ(store.checkToken("nobody@example.org", md5("pw1234"), t2), codes::tokenUnknown);
}

TEST_F(StoreTest, RequestKeysAreRefusedWithinTheirRetention)
{
    // Each call holds a set of keys. It is refused if any of its keys is still held, and a refused
    // call stores none of them, so "r:B" stays free.
    EXPECT_TRUE(store.rememberRequest({"r:A", "s:1"}, 1000));
    EXPECT_FALSE(store.rememberRequest({"r:A", "s:2"}, 1000));
    EXPECT_FALSE(store.rememberRequest({"r:B", "s:1"}, 1000));
    EXPECT_TRUE(store.rememberRequest({"r:B", "s:2"}, 1000)) << "the refused ones recorded nothing";
    // 1001 ms exceeds the 1000 ms retention, so the first keys are accepted again.
    now += 1001;
    EXPECT_TRUE(store.rememberRequest({"r:A", "s:1"}, 1000));
}

TEST_F(StoreTest, TheDatabaseHoldsNoSecretInClear)
{
    const auto first = store.signFirst("User", "h@example.org", md5("pw1234"));
    store.signSecond("h@example.org", md5("pw1234"), first.securityCode);
    const auto reset = store.resetFirst("User", "h@example.org", md5("pw5678"));
    const auto token = store.login("h@example.org", md5("pw1234"), "127.0.0.1").token;
    ASSERT_FALSE(token.empty());
    std::string bytes;
    // The WAL file is read too, because recent SQLite writes can sit there rather than in the main
    // file.
    for (const char *name : {"service.db", "service.db-wal"})
        bytes += fileBytes(tmp.path() / name);
    // Finding the plain e-mail shows the bytes were really read, so the secret checks below cannot
    // pass on an empty read.
    ASSERT_NE(bytes.find("h@example.org"), std::string::npos) << "the file was read";
    for (const std::string &secret : {md5("pw1234"), md5("pw5678"), token, reset.securityCode, first.securityCode})
        EXPECT_EQ(bytes.find(secret), std::string::npos);
    // The password is stored as an argon2id hash string instead.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

TEST(SoundConfigParse, RangesAreCheckedNotClamped)
{
    struct Case
    {
        const char *json;
        const char *code; // "" = accepted
    };
    // Rate 0.25 to 4, pitch -20 to 20 and volume -96 to 16 are accepted, bounds included. Numbers
    // and numeric strings both parse, and empty strings are accepted. Values past a bound give
    // outOfRange rather than being clamped. "1,5", "nan", an array value, a non-object and invalid
    // JSON all give badSoundConfig.
    const std::vector<Case> cases = {
        {R"({"Voice_name":"en-US-Standard-A","speakingRate":"1","pitch":"0","volumeGainDb":"0"})", ""},
        {R"({"Voice_name":"v","speakingRate":"0.25","pitch":"-20","volumeGainDb":"-96"})", ""},
        {R"({"Voice_name":"v","speakingRate":"4","pitch":"20","volumeGainDb":"16"})", ""},
        {R"({"Voice_name":"v","speakingRate":2.5,"pitch":-3,"volumeGainDb":1})", ""},
        {R"({"Voice_name":"v","speakingRate":"","pitch":"","volumeGainDb":""})", ""},
        {R"({"Voice_name":"v","speakingRate":"0.24"})", codes::outOfRange},
        {R"({"Voice_name":"v","speakingRate":"4.5"})", codes::outOfRange},
        {R"({"Voice_name":"v","pitch":"20.1"})", codes::outOfRange},
        {R"({"Voice_name":"v","volumeGainDb":"-96.5"})", codes::outOfRange},
        {R"({"Voice_name":"v","volumeGainDb":"17"})", codes::outOfRange},
        {R"({"Voice_name":"v","speakingRate":"1,5"})", codes::badSoundConfig},
        {R"({"Voice_name":"v","speakingRate":"nan"})", codes::badSoundConfig},
        {R"({"Voice_name":"v","pitch":[1]})", codes::badSoundConfig},
        {R"(["en-US-Standard-A"])", codes::badSoundConfig},
        {"not json", codes::badSoundConfig},
    };
    for (const auto &c : cases) {
        SoundConfig config;
        std::string code;
        const bool ok = SoundConfig::parse(c.json, config, code);
        EXPECT_EQ(ok, std::string(c.code).empty()) << c.json;
        if (!ok) {
            EXPECT_EQ(code, c.code) << c.json;
        }
    }
    SoundConfig config;
    std::string code;
    ASSERT_TRUE(SoundConfig::parse(R"({"Voice_name":"de-DE-Standard-B","speakingRate":"1.5","pitch":"-2.5",)"
                                   R"("volumeGainDb":"3","Voice_Profiles":"headphone-class-device"})",
                                   config, code));
    EXPECT_EQ(config.voiceName, "de-DE-Standard-B");
    EXPECT_DOUBLE_EQ(config.speakingRate, 1.5);
    EXPECT_DOUBLE_EQ(config.pitch, -2.5);
    EXPECT_DOUBLE_EQ(config.volumeGainDb, 3.0);
    EXPECT_EQ(config.profile, "headphone-class-device");
}

TEST(VoiceCatalogMap, LettersPickVariantsOfTheVoiceSex)
{
    // Catalog text holds one "prefix, tab, engine voice" entry per line; the entry mapping to
    // "../etc" yields no voice, as the list of bad names checks.
    const VoiceCatalog catalog("en-US\ten-us\ncmn-CMN\tcmn\nbad-XX\t../etc\n");
    // Letters A, B, C and D pick the f1, m1, f2 and m3 variants of the mapped engine voice.
    EXPECT_EQ(catalog.engineVoice("en-US-Standard-A"), "en-us+f1");
    EXPECT_EQ(catalog.engineVoice("en-US-Standard-B"), "en-us+m1");
    EXPECT_EQ(catalog.engineVoice("en-US-Standard-C"), "en-us+f2");
    EXPECT_EQ(catalog.engineVoice("en-US-Standard-D"), "en-us+m3");
    EXPECT_EQ(catalog.engineVoice("cmn-CMN-Standard-A"), "cmn+f1");
    // Other letters, other voice types, unknown or refused prefixes and names without a prefix all
    // give no voice.
    for (const char *bad : {"en-US-Standard-E", "en-US-Wavenet-A", "en-US-Standard-AB", "xx-XX-Standard-A",
                            "bad-XX-Standard-A", "", "Standard-A", "-Standard-A"})
        EXPECT_FALSE(catalog.engineVoice(bad)) << bad;
}

// Every voice of the served list maps onto an engine voice that speaks.
TEST(VoiceCatalogMap, EveryListedVoiceSpeaks)
{
    const VoiceCatalog catalog(ReferenceDocuments::engineVoices());
    const std::string list(*ReferenceDocuments::document("googleSoundList.txt"));
    std::istringstream lines(list);
    std::string line;
    SpeechEngine engine;
    int voices = 0;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        // The voice name is the line up to its first space.
        const std::string name = line.substr(0, line.find(' '));
        const auto engineVoice = catalog.engineVoice(name);
        ASSERT_TRUE(engineVoice) << name;
        PcmAudio pcm;
        SpeechEngine::Settings s;
        s.voice = *engineVoice;
        // The last argument caps the sound length in seconds, as the break test below shows; "1"
        // keeps each synthesis short while still producing more than 100 samples.
        ASSERT_EQ(engine.synthesize("1", s, pcm, 10), SpeechEngine::Status::Ok) << name;
        EXPECT_GT(pcm.samples.size(), 100u) << name;
        ++voices;
    }
    // Requiring more than 100 voices keeps an empty or truncated list from passing.
    EXPECT_GT(voices, 100);
}

TEST(SpeechEngineVoices, TheFourLettersAreFourDifferentVoices)
{
    SpeechEngine engine;
    const VoiceCatalog catalog(ReferenceDocuments::engineVoices());
    std::vector<std::vector<std::int16_t>> sounds;
    for (const char *name : {"en-GB-Standard-A", "en-GB-Standard-B", "en-GB-Standard-C", "en-GB-Standard-D"}) {
        SpeechEngine::Settings s;
        s.voice = *catalog.engineVoice(name);
        PcmAudio pcm;
        ASSERT_EQ(engine.synthesize("Good morning, how are you today?", s, pcm, 30), SpeechEngine::Status::Ok);
        // Each new sound is compared with all earlier ones, so the four must differ pairwise.
        for (const auto &other : sounds)
            EXPECT_NE(pcm.samples, other) << name;
        sounds.push_back(pcm.samples);
    }
}

TEST(SpeechEngineMapping, RateAndPitchRiseStrictly)
{
    int lastRate = -1, lastPitch = -1;
    // Steps of 0.25 are exact in binary, so the loop reaches 4.0 without drift.
    for (double r = 0.25; r <= 4.0; r += 0.25) {
        const int v = SpeechEngine::rateToEngine(r);
        EXPECT_GT(v, lastRate) << r;
        lastRate = v;
    }
    // The default rate 1.0 maps to 175, and later pitch 0 maps to 50.
    EXPECT_EQ(SpeechEngine::rateToEngine(1.0), 175);
    for (double p = -20; p <= 20; p += 1) {
        const int v = SpeechEngine::pitchToEngine(p);
        EXPECT_GT(v, lastPitch) << p;
        lastPitch = v;
    }
    EXPECT_EQ(SpeechEngine::pitchToEngine(0), 50);
}

TEST(SpeechEngineMapping, VolumeGainScalesTheSamples)
{
    std::vector<std::int16_t> s = {1000, -1000, 20000};
    // 6.0206 dB is 20·log10(2), a factor of 2: 1000 becomes 2000, -1000 becomes -2000, and 20000
    // would become 40000 but saturates at 32767.
    applyGainDb(s, 6.0206);
    EXPECT_NEAR(s[0], 2000, 1);
    EXPECT_NEAR(s[1], -2000, 1);
    EXPECT_EQ(s[2], 32767) << "saturates";
    // -96 dB scales by about 1.6e-5, so 2000 becomes 0.
    applyGainDb(s, -96);
    EXPECT_EQ(s[0], 0);
}

TEST(SpeechEngineAudio, AudioSourcesAreRefusedAndTheSoundIsCut)
{
    SpeechEngine engine;
    SpeechEngine::Settings s;
    s.voice = "en-us+f1";
    s.ssml = true;
    PcmAudio pcm;
    // refusedAudioSources is a static count, so the test compares it with the value read before
    // rather than with zero.
    const long before = SpeechEngine::refusedAudioSources();
    ASSERT_EQ(engine.synthesize("<speak>One <audio src=\"/etc/passwd\">two</audio> three</speak>", s, pcm, 60),
              SpeechEngine::Status::Ok);
    EXPECT_EQ(SpeechEngine::refusedAudioSources(), before + 1);
    // A 100 s break under a 5 s cap returns TooLong, and the PCM kept is cut to at most 5 s.
    EXPECT_EQ(engine.synthesize("<speak>Wait <break time=\"100s\"/> done</speak>", s, pcm, 5),
              SpeechEngine::Status::TooLong);
    EXPECT_LE(pcm.seconds(), 5.0);
}

TEST(Mp3Codec, EncodesInMemoryAndReadsBack)
{
    PcmAudio pcm;
    pcm.sampleRate = 22050;
    // Three seconds of sine at 22050 Hz with amplitude 10000.
    pcm.samples.resize(22050 * 3);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(10000 * std::sin(i * 0.1));
    const std::string mp3 = encodeMp3(pcm);
    ASSERT_FALSE(mp3.empty());
    // probeAudio reads the MP3 from memory and must report the same sample rate and about 3 s.
    const auto info = probeAudio(mp3);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_NEAR(info.seconds(), 3.0, 0.1);
}

TEST(Options, FlagsConfigFileAndDefaults)
{
    TempDir tmp;
    const char *old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    // XDG_DATA_HOME points at the temporary folder so the default data folder falls inside it, and
    // it is restored before the next step so later code sees the original value.
    setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    std::string error;
    auto o = ServiceOptions::parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->listenHost, "127.0.0.1");
    EXPECT_EQ(o->listenPort, 47811);
    EXPECT_EQ(o->dataDir, tmp.path() / "tolmere" / "service");
    EXPECT_EQ(o->appKey, "TvX7q2Lm9Rk4Pw8Zs3Nb6Hc1Dj5Fg0Ay");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    const auto config = tmp.path() / "service.conf";
    std::ofstream(config) << "# comment\nlisten = 0.0.0.0:8080\nappkey = fromfile\ndata=/srv/vox\n";
    // Flags override the config file for appkey and listen, while data, given only in the file,
    // comes from it; "--listen=value" works as well as a separate value.
    o = ServiceOptions::parse({"--config", config.string(), "--appkey", "fromflag", "--listen=127.0.0.1:47811"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->appKey, "fromflag");
    EXPECT_EQ(o->listenHost, "127.0.0.1");
    EXPECT_EQ(o->listenPort, 47811);
    EXPECT_EQ(o->dataDir, "/srv/vox");

    // --help parses successfully and sets help.
    EXPECT_TRUE(ServiceOptions::parse({"--help"}, error)->help);
    // Each bad list must fail with a message: a missing port, a port above 65535, --tls-cert
    // alone, an unknown flag, --data without a value and a stray argument.
    for (const std::vector<std::string> &bad : std::vector<std::vector<std::string>>{
             {"--listen", "127.0.0.1"}, {"--listen", "h:99999"}, {"--tls-cert", "a.pem"}, {"--bogus", "1"},
             {"--data"}, {"stray"}}) {
        error.clear();
        EXPECT_FALSE(ServiceOptions::parse(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
