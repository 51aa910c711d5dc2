// Prints: the round trip of a 4,900-byte speech request beside the engine and
// the MP3 encoder alone, and requests per second of 4 concurrent clients beside
// one client at a time. Everything runs in this process against a service on
// 127.0.0.1 with a temporary data folder.
#include "common/defaults.h"
#include "mp3codec.h"
#include "signature.h"
#include "speechengine.h"
#include "texttospeechservice.h"
#include "voicecatalog.h"
#include "referencedocuments.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

using namespace voxservice;
using Clock = std::chrono::steady_clock;

namespace {

// Steady-clock seconds since start, as a double.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Middle element of a sorted copy; 5 runs give index 2.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Builds the same 4,900-byte ASCII text as the desktop bench: whole sentences while another fits,
// then spaces up to 4,900.
std::string text4900()
{
    const std::string sentence =
        "The companion service turns this paragraph into speech, one sentence after another, "
        "so that the desktop editor can be tried without any connection to the internet. ";
    std::string text;
    while (text.size() + sentence.size() <= 4900)
        text += sentence;
    while (text.size() < 4900)
        text += ' ';
    return text;
}

// Local wall-clock milliseconds since 1899-12-30, never the same twice.
std::string stamp()
{
    // The mutex and the last value are shared by every thread, so stamps stay strictly increasing
    // across the concurrent clients.
    static std::mutex m;
    static long long last = 0;
    const auto now = std::chrono::system_clock::now();
    const long long unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the local offset in seconds; multiplied by 1000 and added to the Unix
    // milliseconds, it makes the stamp local time.
    long long s = stampFromUnixMs(unixMs + static_cast<long long>(local.tm_gmtoff) * 1000);
    std::lock_guard lock(m);
    // Two calls in the same millisecond would collide: with last at 500 and s at 500, the second
    // call gets 501.
    if (s <= last)
        s = last + 1;
    last = s;
    return std::to_string(s);
}

std::string requestId()
{
    // The counter is atomic, so the concurrent clients never share a sequence number; the id is 16
    // hex digits of rand() followed by 16 hex digits of the counter, which starts at 1.
    static std::atomic<unsigned long long> n{0};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llX%016llX", static_cast<unsigned long long>(std::rand()), n.fetch_add(1) + 1);
    return buf;
}

// Keeps letters, digits and - . _ ~, and writes every other byte as % plus two upper-case hex
// digits; for example "@" becomes "%40" and a space "%20".
std::string percent(const std::string &value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out.push_back(static_cast<char>(c));
        else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// The email, the password digest and the token returned by login, which every speech request
// carries.
struct Account
{
    std::string email, digest, token;
};

std::string speechPath(const Account &a, const std::string &text)
{
    // The stamp is taken once and used both in the timestamp parameter and in requestSign, so the
    // two always agree.
    const std::string ts = stamp();
    const std::string config = R"({"Id":"","customname":"","orderid":"","language":"en-US","Voice_type":"",)"
                               R"("Voice_sex":"123","Voice_name":"en-US-Standard-A","speakingRate":"1","pitch":"0",)"
                               R"("volumeGainDb":"0","Voice_Profiles":""})";
    // The email and the voice config are percent-encoded; the digest and the token go in as they
    // are, and length is the text's size in bytes.
    return std::string("/") + voxtrellis::defaults::servicePath + "speech/?Service-Type=synthesis&Application-Id=trhunjk"
           + "&Request-Id=" + requestId() + "&emailaccount=" + percent(a.email) + "&password=" + a.digest
           + "&Protocol=1&Net-State=1&Applicator=1&SoundConfig=" + percent(config)
           + "&appkey=" + voxtrellis::defaults::appKey + "&timestamp=" + ts
           + "&sign=" + requestSign(a.email, a.digest, ts, a.token) + "&mymode=text&length="
           + std::to_string(text.size()) + "&mytoken=" + a.token;
}

bool speak(int port, const Account &a, const std::string &text)
{
    // A new client is made for each request; the 300-second read timeout covers a long synthesis.
    httplib::Client cli("127.0.0.1", port);
    cli.set_read_timeout(300, 0);
    auto res = cli.Post(speechPath(a, text).c_str(), text, "text/plain; charset=utf-8");
    if (!res)
        return false;
    // Parsing without exceptions gives a discarded value on a bad body, which fails is_object;
    // only code "10000" with non-empty audio counts.
    const auto j = nlohmann::json::parse(res->body, nullptr, false);
    return j.is_object() && j.value("code", "") == "10000" && !j.value("audio", "").empty();
}

} // namespace

int main()
{
    char pattern[] = "/tmp/voxbench-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, and the folder is removed at the end.
    if (!mkdtemp(pattern))
        return 1;
    const std::filesystem::path dir = pattern;

    ServiceOptions options = ServiceOptions::defaults();
    // Port 0 lets the system choose a free port, which service.port() then reports to the clients.
    options.listenPort = 0;
    options.dataDir = dir / "data";
    TextToSpeechService service(options);
    // Log lines are dropped so they do not mix with the printed results.
    service.setLogSink([](const std::string &) {});
    std::string error;
    if (!service.bind(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The service runs on its own thread; it is stopped and joined at the end.
    std::thread server([&] { service.run(); });

    Account a{"bench@example.org", md5hex("bench-password"), {}};
    // The account is created straight through the store rather than over HTTP: the security code
    // from signFirst goes to signSecond, and login supplies the token.
    const auto first = service.store().signFirst("Bench", a.email, a.digest);
    service.store().signSecond(a.email, a.digest, first.securityCode);
    a.token = service.store().login(a.email, a.digest, "127.0.0.1").token;

    const std::string text = text4900();
    const int runs = 5;

    // Engine and encoder alone, the same work the service does for one request.
    SpeechEngine engine;
    const VoiceCatalog voices(ReferenceDocuments::engineVoices());
    SpeechEngine::Settings settings;
    // Uses the same voice name as the SoundConfig in speechPath, so both measurements do the same
    // synthesis.
    settings.voice = *voices.engineVoice("en-US-Standard-A");
    std::vector<double> engineTimes, encodeTimes, alone, roundTrips;
    double soundSeconds = 0;
    // Alternating the two, so that load from elsewhere on the machine falls on both alike.
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        PcmAudio pcm;
        engine.synthesize(text, settings, pcm, 3600);
        const double e = secondsSince(t0);
        const auto t1 = Clock::now();
        const std::string mp3 = encodeMp3(pcm);
        const double m = secondsSince(t1);
        engineTimes.push_back(e);
        encodeTimes.push_back(m);
        alone.push_back(e + m);
        // The sound length is taken from the last run; every run has the same text and voice.
        soundSeconds = pcm.seconds();

        const auto t2 = Clock::now();
        // One failed service request ends the bench with exit status 1.
        if (!speak(service.port(), a, text)) {
            std::fprintf(stderr, "speech request failed\n");
            return 1;
        }
        roundTrips.push_back(secondsSince(t2));
    }
    std::printf("4,900-byte text (%.0f s of sound):\n", soundSeconds);
    std::printf("  engine alone           %8.1f ms (median of %d)\n", median(engineTimes) * 1000, runs);
    std::printf("  MP3 encoder alone      %8.1f ms\n", median(encodeTimes) * 1000);
    std::printf("  engine + encoder       %8.1f ms\n", median(alone) * 1000);
    std::printf("  service round trip     %8.1f ms\n", median(roundTrips) * 1000);
    // For example, a 1,150 ms round trip against 1,000 ms of engine plus encoder prints 1.15x.
    std::printf("  ratio round trip / engine+encoder: %.2fx (goal <= 1.2x)\n", median(roundTrips) / median(alone));

    // Throughput: one client at a time, then 4 clients at once.
    const int total = 12;
    // Failures are not counted in the one-at-a-time pass; only the concurrent pass tracks them.
    auto t0 = Clock::now();
    for (int i = 0; i < total; ++i)
        speak(service.port(), a, text);
    const double sequentialRate = total / secondsSince(t0);

    std::atomic<int> failures{0};
    t0 = Clock::now();
    std::vector<std::thread> clients;
    // Four threads each send 12 / 4 = 3 requests; failures are counted atomically because all four
    // threads share the counter.
    for (int c = 0; c < 4; ++c)
        clients.emplace_back([&] {
            for (int i = 0; i < total / 4; ++i)
                if (!speak(service.port(), a, text))
                    ++failures;
        });
    for (auto &c : clients)
        c.join();
    // For example, 12 requests in 4 seconds give 3.00 /s.
    const double concurrentRate = total / secondsSince(t0);
    std::printf("requests per second, %d requests of 4,900 bytes (%u cores):\n", total,
                std::thread::hardware_concurrency());
    std::printf("  one at a time          %8.2f /s\n", sequentialRate);
    std::printf("  4 concurrent clients   %8.2f /s%s\n", concurrentRate, failures ? " (with failures!)" : "");
    std::printf("  ratio concurrent / one at a time: %.2fx (goal >= 1.3x)\n", concurrentRate / sequentialRate);

    service.stop();
    // The server thread is joined only after stop has been called.
    server.join();
    std::error_code ec;
    // The error_code overload reports a failed cleanup in ec instead of throwing.
    std::filesystem::remove_all(dir, ec);
    // Any failed concurrent request makes the exit status 1, even though the figures are still
    // printed.
    return failures ? 1 : 0;
}
