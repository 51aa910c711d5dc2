#pragma once

#include "accountstore.h"
#include "mailer.h"
#include "serviceoptions.h"
#include "speechengine.h"
#include "voicecatalog.h"

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
class Request;
class Response;
} // namespace httplib

namespace voxservice {

// The web service: the account and speech operations under
// /myservice/texttospeechv1/, the reference documents under /datadocuments/
// and a help page under /help/.
class TextToSpeechService
{
public:
    // Time stamps may differ from the server's clock by this much either way:
    // the program sends its local wall-clock time, and time zones span -12..+14 h.
    static constexpr std::int64_t timestampWindowMs = (14LL * 60 + 5) * 60 * 1000;
    static constexpr std::size_t maxTextBytes = 5000;
    static constexpr double maxSoundSeconds = 30 * 60;

    // Mailer: null means the one the options name (SMTP or the Maildir outbox).
    // Clock: Unix milliseconds; null means the system clock.
    explicit TextToSpeechService(ServiceOptions options, std::unique_ptr<Mailer> mailer = nullptr,
                                 AccountStore::Clock clock = nullptr);
    ~TextToSpeechService();
    TextToSpeechService(const TextToSpeechService &) = delete;
    TextToSpeechService &operator=(const TextToSpeechService &) = delete;

    // Binds the listening socket (port 0: any free port). False with error set on failure.
    bool bind(std::string &error);
    int port() const { return m_port; }
    // Serves until stop(); call after bind().
    bool run();
    void stop();
    bool tls() const { return !m_options.tlsCert.empty(); }

    // One line per request goes here (default: standard error).
    void setLogSink(std::function<void(const std::string &)> sink) { m_log = std::move(sink); }

    const ServiceOptions &options() const { return m_options; }
    Mailer &mailer() { return *m_mailer; }
    AccountStore &store() { return *m_store; }

private:
    struct Reply;
    void installRoutes();
    Reply handleOperation(const std::string &operation, const httplib::Request &req);
    Reply handleSpeech(const httplib::Request &req, const std::string &email);
    bool sendCode(const std::string &purpose, const std::string &email, const AccountStore::Outcome &outcome);
    std::int64_t nowMs() const;

    ServiceOptions m_options;
    std::unique_ptr<Mailer> m_mailer;
    AccountStore::Clock m_clock;
    std::unique_ptr<AccountStore> m_store;
    std::unique_ptr<SpeechEngine> m_engine;
    VoiceCatalog m_voices;
    std::unique_ptr<httplib::Server> m_server;
    std::function<void(const std::string &)> m_log;
    int m_port = 0;
};

} // namespace voxservice
