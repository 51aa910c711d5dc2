#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Helpers of the service tests: the real binary on a free port of 127.0.0.1,
// requests composed and signed the way the desktop program does it, and the
// outbox read back. Written here on purpose, apart from the program's client.
namespace servicetest {

// A temporary folder, removed with its content.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The built voxtrellis-service, started with --listen 127.0.0.1:0 and --data.
class ServiceProcess
{
public:
    explicit ServiceProcess(const std::filesystem::path &dataDir, std::vector<std::string> extraArgs = {});
    ~ServiceProcess();
    int port() const { return m_port; }
    std::string startOutput() const { return m_startOutput; }
    // Everything the service wrote to standard error (its request log).
    std::string log() const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_startOutput;
    std::filesystem::path m_logFile;
};

// md5 of the text's bytes, as 32 lower-case hexadecimal digits.
std::string md5(const std::string &bytes);
// The program's local time stamp: milliseconds since 1899-12-30 00:00 local time.
std::string localStamp(long long offsetMs = 0);
// 32 upper-case hexadecimal digits.
std::string newRequestId();
std::string base64Decode(const std::string &text);

// One request, with the fields in the program's order.
struct Request
{
    std::string operation;
    std::string requestId = newRequestId();
    std::string userName; // sent by SignFirst, resetFirst, resetSecond
    std::string email;
    std::string digest;
    std::string soundConfig; // speech
    std::string appkey;      // empty: the program's default
    std::string timestamp = localStamp();
    std::string sign;        // empty: computed from the request's own fields
    std::string verity;      // sent when not empty
    std::string mode;        // speech
    std::string length;      // speech; empty: the body's byte count
    std::string token;       // speech
    std::string body;
    // Lets md5 text differ from the sent e-mail for the "?" rule: empty = the e-mail itself.
    std::string signText;

    std::string query() const;
    std::string computedSign() const;
};

// The SoundConfig JSON the program sends.
std::string soundConfig(const std::string &voiceName, const std::string &rate = "1", const std::string &pitch = "0",
                        const std::string &volume = "0");

class Client
{
public:
    explicit Client(int port);
    // The JSON reply (an object); a failure of transport or parsing fails the test.
    nlohmann::json send(const Request &request);
    // The raw reply of a POST or GET to a path.
    std::pair<int, std::string> raw(const std::string &method, const std::string &path);
    int port() const { return m_port; }

private:
    int m_port;
};

// The security code of the newest message to the address in DATA/outbox/new,
// and the whole message; empty when there is none.
std::string securityCodeFor(const std::filesystem::path &dataDir, const std::string &email,
                            std::string *message = nullptr);
std::size_t outboxCount(const std::filesystem::path &dataDir);

} // namespace servicetest
