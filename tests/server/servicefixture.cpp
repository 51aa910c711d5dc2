/*
 * Runs the service binary as a child process for the service tests. It learns the child's port
 * from the start-up lines on its standard output and sends its standard error to a log file beside
 * the data folder. Requests are built and signed field by field, posted with httplib, and mail is
 * read back from the data folder's outbox. A test usually makes a TempDir, starts a ServiceProcess
 * on it, hands port() to a Client and sends Requests. localStamp keeps one process-wide last value
 * under a mutex, and reply problems are reported to gtest without stopping the test.
 */
#include "servicefixture.h"

#include "common/defaults.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

// environ is passed to posix_spawn so the service inherits the test's environment, including
// variables the tests set.
extern char **environ;

namespace servicetest {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is held in a
    // writable std::string buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "voxsvc-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_path, ec);
}

ServiceProcess::ServiceProcess(const std::filesystem::path &dataDir, std::vector<std::string> extraArgs)
{
    const char *bin = std::getenv("VOXTRELLIS_SERVICE_BIN");
    if (!bin)
        throw std::runtime_error("VOXTRELLIS_SERVICE_BIN is not set");
    // The log lies beside the data folder and is named after it, e.g. a data folder /tmp/x/data
    // gives /tmp/x/data-service.log.
    m_logFile = dataDir.parent_path() / (dataDir.filename().string() + "-service.log");

    // Port 0 lets the system choose a free port, which the service then reports on standard
    // output.
    std::vector<std::string> args = {bin, "--listen", "127.0.0.1:0", "--data", dataDir.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // argv points into the strings held by args, so args must outlive posix_spawn; the list ends
    // with the null pointer that exec requires.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end and the read end is closed;
    // standard error is opened on the log file, truncated, with mode 0600.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawn(&m_pid, bin, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end so that read returns 0 once the child closes its
    // output or exits, instead of blocking.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start the service");
    }

    // Read the start-up lines: where it listens, its data and its mail.
    std::string text;
    pollfd pfd{out[0], POLLIN, 0};
    // Reading stops once the text holds "mail:" and ends with a newline, so the last start-up line
    // is complete; the || short-circuits, so back() never runs on empty text. Each poll waits up
    // to 30 s, and a timeout, end of file or read error ends the loop with whatever has arrived.
    while (text.find("mail:") == std::string::npos || text.back() != '\n') {
        if (poll(&pfd, 1, 30000) <= 0)
            break;
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    m_startOutput = text;
    const auto at = text.find("127.0.0.1:");
    if (at == std::string::npos)
        throw std::runtime_error("the service did not start: " + text + log());
    m_port = std::stoi(text.substr(at + 10));
}

ServiceProcess::~ServiceProcess()
{
    // SIGTERM asks the service to stop and waitpid then reaps it, so the test waits for the exit
    // before the log is removed.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove(m_logFile, ec);
}

std::string ServiceProcess::log() const
{
    // Reads the whole log on each call, so later calls also see lines written since.
    std::ifstream in(m_logFile);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string md5(const std::string &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // For md5, EVP_Digest writes 16 bytes and sets len; each byte becomes two hex digits, high
    // nibble first, e.g. 0x9f gives "9f".
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string localStamp(long long offsetMs)
{
    const auto now = std::chrono::system_clock::now();
    const long long unixMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is seconds east of UTC, so adding it times 1000 turns UTC milliseconds into local
    // ones. The 25569 days move the origin from 1970-01-01 back to 1899-12-30, so unixMs 0 in a
    // UTC zone gives 2209161600000.
    long long stamp = unixMs + static_cast<long long>(local.tm_gmtoff) * 1000 + 25569LL * 86400000LL;
    // Two requests of a test may be made within one millisecond; the service
    // (rightly) takes a second one with the same sign for a replay.
    static std::mutex mutex;
    // last is shared by every call in the process and guarded by the mutex. Two calls in the same
    // millisecond at stamp 100 yield 100 and 101. offsetMs is added only after last is stored, so
    // an offset never affects later stamps.
    static long long last = 0;
    std::lock_guard lock(mutex);
    if (stamp <= last)
        stamp = last + 1;
    last = stamp;
    return std::to_string(stamp + offsetMs);
}

std::string newRequestId()
{
    unsigned char raw[16];
    // 16 random bytes become 32 upper-case hex digits, high nibble first.
    RAND_bytes(raw, sizeof raw);
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : raw) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string base64Decode(const std::string &text)
{
    // Every 4 base64 characters decode to at most 3 bytes; the extra 3 leave room for input whose
    // length is not a multiple of 4.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(text.data()), static_cast<int>(text.size()));
    // A negative count means invalid input, and the caller then gets an empty string, the same as
    // for empty input.
    if (n < 0)
        return {};
    out.resize(static_cast<std::size_t>(n));
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (text.size() >= 1 && text.back() == '=')
        out.pop_back();
    // Example: "YQ==" decodes as the 3 bytes "a\0\0", and the two '=' checks drop both zeros,
    // leaving "a".
    if (text.size() >= 2 && text[text.size() - 2] == '=')
        out.pop_back();
    return out;
}

namespace {

// Keeps only the RFC 3986 unreserved characters and writes every other byte as %XX in upper case.
// Bytes are read as unsigned, so UTF-8 "é" becomes "%C3%A9" and a space becomes "%20".
std::string percent(const std::string &value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

} // namespace

std::string Request::computedSign() const
{
    // signText, when set, replaces the e-mail only inside the hash; query() still sends email as
    // the address.
    const std::string email_ = signText.empty() ? email : signText;
    return md5(email_ + "||" + digest + timestamp + (operation == "speech" ? token : std::string()));
}

std::string Request::query() const
{
    // Parameters are appended in a fixed order. username goes only with the three account
    // operations named here, while the sound settings, mode, length and token go only with speech.
    const bool speech = operation == "speech";
    const bool hasUser = operation == "SignFirst" || operation == "resetFirst" || operation == "resetSecond";
    std::string q = "Service-Type=synthesis&Application-Id=trhunjk&Request-Id=" + percent(requestId);
    if (hasUser)
        q += "&username=" + percent(userName);
    q += "&emailaccount=" + percent(email) + "&password=" + percent(digest) + "&Protocol=1&Net-State=1&Applicator=1";
    if (speech)
        q += "&SoundConfig=" + percent(soundConfig);
    q += "&appkey=" + percent(appkey.empty() ? std::string(voxtrellis::defaults::appKey) : appkey);
    // An explicit sign is sent as given; otherwise it is computed from the same email, digest,
    // timestamp and token that the query sends.
    q += "&timestamp=" + percent(timestamp) + "&sign=" + percent(sign.empty() ? computedSign() : sign);
    if (!verity.empty())
        q += "&verity=" + percent(verity);
    if (speech) {
        // length defaults to the body's byte count, not its character count.
        q += "&mymode=" + percent(mode) + "&length=" + percent(length.empty() ? std::to_string(body.size()) : length);
        q += "&mytoken=" + percent(token);
    }
    return q;
}

std::string soundConfig(const std::string &voiceName, const std::string &rate, const std::string &pitch,
                        const std::string &volume)
{
    // ordered_json keeps insertion order, so dump() writes the keys in exactly this order.
    nlohmann::ordered_json j;
    j["Id"] = "";
    j["customname"] = "";
    j["orderid"] = "";
    // language is the voice name up to its second '-', e.g. "en-US-Standard-A" gives "en-US"; with
    // fewer than two dashes find returns npos and the whole name is kept.
    const auto second = voiceName.find('-', voiceName.find('-') + 1);
    j["language"] = voiceName.substr(0, second);
    j["Voice_type"] = "";
    j["Voice_sex"] = "123";
    j["Voice_name"] = voiceName;
    j["speakingRate"] = rate;
    j["pitch"] = pitch;
    j["volumeGainDb"] = volume;
    j["Voice_Profiles"] = "";
    return j.dump();
}

Client::Client(int port)
    : m_port(port)
{
}

nlohmann::json Client::send(const Request &request)
{
    // Each call opens its own client and waits up to 120 s for a reply.
    httplib::Client cli("127.0.0.1", m_port);
    cli.set_read_timeout(120, 0);
    // The path is "/" followed by the service path, the operation, "/?" and the query; the body is
    // sent as UTF-8 plain text.
    const std::string path =
        std::string("/") + voxtrellis::defaults::servicePath + request.operation + "/?" + request.query();
    auto res = cli.Post(path.c_str(), request.body, "text/plain; charset=utf-8");
    if (!res) {
        // ADD_FAILURE marks the test failed but lets it go on, and the caller then gets an empty
        // object.
        ADD_FAILURE() << "no reply for " << request.operation;
        return nlohmann::json::object();
    }
    // With exceptions off, bad JSON parses to a discarded value, which the is_object check rejects
    // along with arrays and scalars.
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    if (!j.is_object()) {
        ADD_FAILURE() << "reply is not a JSON object: " << res->body.substr(0, 200);
        return nlohmann::json::object();
    }
    // Every member of the reply is expected to be a string; any other type is reported, but the
    // reply is still returned.
    for (const auto &[key, value] : j.items())
        EXPECT_TRUE(value.is_string()) << key << " is not a string";
    return j;
}

std::pair<int, std::string> Client::raw(const std::string &method, const std::string &path)
{
    httplib::Client cli("127.0.0.1", m_port);
    // Any method other than "GET" is sent as a POST with an empty body; a transport failure gives
    // status 0 and an empty body.
    auto res = method == "GET" ? cli.Get(path.c_str()) : cli.Post(path.c_str(), "", "text/plain");
    if (!res)
        return {0, {}};
    return {res->status, res->body};
}

std::string securityCodeFor(const std::filesystem::path &dataDir, const std::string &email, std::string *message)
{
    const auto dir = dataDir / "outbox" / "new";
    std::filesystem::file_time_type newest{};
    std::string code;
    // A missing outbox folder means no mail, so the code is empty.
    if (!std::filesystem::exists(dir))
        return code;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        // The recipient must match a whole "To:" header line byte for byte, letter case included.
        if (text.find("\r\nTo: " + email + "\r\n") == std::string::npos)
            continue;
        // directory_iterator order is unspecified, so the newest message is chosen by write time.
        // A message no older than the current pick replaces it.
        if (!code.empty() && entry.last_write_time() < newest)
            continue;
        const auto at = text.find("\r\nSecurity code: ");
        if (at == std::string::npos)
            continue;
        // 17 is the length of "\r\nSecurity code: ". The code runs to the next CRLF, or to the end
        // of the text if none follows.
        const auto start = at + 17;
        code = text.substr(start, text.find("\r\n", start) - start);
        newest = entry.last_write_time();
        if (message)
            *message = text;
    }
    return code;
}

std::size_t outboxCount(const std::filesystem::path &dataDir)
{
    const auto dir = dataDir / "outbox" / "new";
    if (!std::filesystem::exists(dir))
        return 0;
    // Counts every entry in outbox/new, whatever its kind.
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

} // namespace servicetest
