/*
 * Runs the HTTP(S) service. The constructor builds the mailer, the account store, the speech
 * engine and the server from the options, and installRoutes wires the routes. Every service call
 * goes from the POST route to handleOperation, which checks in a fixed order the fixed fields, the
 * application key, the sign, the time stamp and replay. Only then does it dispatch to the
 * AccountStore operations or to handleSpeech; sendCode mails security codes through the chosen
 * Mailer. The route turns the returned Reply into the JSON body. A thread-local RequestNote
 * carries operation, e-mail and code to the per-request log line, and bind must succeed before
 * run.
 */
#include "texttospeechservice.h"

#include "common/defaults.h"
#include "maildiroutbox.h"
#include "mp3codec.h"
#include "referencedocuments.h"
#include "resultcodes.h"
#include "signature.h"
#include "smtpmailer.h"
#include "soundconfig.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace voxservice {

// A result code plus the members to append after code and msg, in order. An empty extra gives a
// body with those two members only.
struct TextToSpeechService::Reply
{
    std::string code;
    std::vector<std::pair<std::string, std::string>> extra; // audio / mytoken / veritydatetime
};

namespace {

// What the log line of the request on this thread says; filled by the handler.
struct RequestNote
{
    std::chrono::steady_clock::time_point start;
    std::string operation;
    std::string code;
    std::string email;
};
// thread_local because the pre-routing handler, the route and the logger of one request run on the
// same server thread. The pre-routing handler resets it, so nothing carries over from the previous
// request on that thread.
thread_local RequestNote note;

// Reply texts by code. A code not listed here gets an empty msg in the route handler.
const std::map<std::string, std::string> &messages()
{
    static const std::map<std::string, std::string> m = {
        {codes::success, "ok"},
        {codes::badFields, "a fixed field is missing or malformed"},
        {codes::badAppKey, "unknown application key"},
        {codes::badSign, "the sign does not match"},
        {codes::staleTimestamp, "the time stamp is outside the accepted window"},
        {codes::replayed, "this request was already received"},
        {codes::unknownOperation, "unknown operation"},
        {codes::internalError, "internal error"},
        {codes::addressTaken, "the e-mail address already has an account"},
        {codes::badAccountData, "the user name or e-mail address is not acceptable"},
        {codes::wrongCode, "the security code is wrong, expired or used"},
        {codes::tooManyTries, "the security code was given wrongly too often; ask for a new one"},
        {codes::mailFailed, "the security code could not be sent"},
        {codes::wrongLogin, "wrong e-mail address or password"},
        {codes::loginLocked, "too many failed sign-ins; try again later"},
        {codes::tokenReplaced, "signed in elsewhere; please sign in again"},
        {codes::tokenUnknown, "not signed in"},
        {codes::sessionMismatch, "the password does not belong to this sign-in"},
        {codes::noSuchAccount, "no account for this e-mail address"},
        {codes::textTooLong, "the text is longer than 5000 bytes"},
        {codes::badLength, "length is not the text's UTF-8 byte count"},
        {codes::badText, "the text is empty or not UTF-8"},
        {codes::badMode, "mymode must be text or ssml"},
        {codes::badSoundConfig, "SoundConfig is not readable"},
        {codes::outOfRange, "speaking rate, pitch or volume gain out of range"},
        {codes::unknownVoice, "unknown voice"},
        {codes::synthesisFailed, "the speech could not be made"},
        {codes::audioTooLong, "the sound would be too long"},
    };
    return m;
}

// Requires exactly length characters, each a hex digit of either case. The sign's case is later
// evened out by asciiLower and the Request-Id's by upper.
bool isHex(const std::string &s, std::size_t length)
{
    if (s.size() != length)
        return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// Requires 1 to maxLength ASCII digits. The 16-digit limit keeps the timestamp within the range
// std::stoll can parse.
bool isDigits(const std::string &s, std::size_t maxLength)
{
    if (s.empty() || s.size() > maxLength)
        return false;
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Upper-cases ASCII letters, so Request-Ids that differ only in case share one replay key.
std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Flags bytes below 0x20 and DEL. Bytes of 0x80 and above are left to the UTF-8 check.
bool hasControl(const std::string &s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// The program checks its own pattern before sending; here we only make sure an
// address is one address, fit for a mail header: one "@", a dotted domain, no
// white space, control characters or header punctuation.
bool acceptableEmail(const std::string &email)
{
    if (email.size() < 3 || email.size() > 254 || !isValidUtf8(email) || hasControl(email))
        return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos)
        return false;
    for (const char c : email) {
        const auto u = static_cast<unsigned char>(c);
        const bool ok = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        || c == '.' || c == '-' || c == '_' || c == '@';
        if (!ok)
            return false;
    }
    const std::string domain = email.substr(at + 1);
    return domain.find('.') != std::string::npos && domain.front() != '.' && domain.back() != '.'
           && domain.find("..") == std::string::npos;
}

bool acceptableUserName(const std::string &name)
{
    // The limit is 100 bytes, not characters, of valid UTF-8 without control characters.
    return !name.empty() && name.size() <= 100 && isValidUtf8(name) && !hasControl(name);
}

// Gives whole seconds in UTC; the milliseconds are cut off, not rounded.
std::string isoUtc(std::int64_t unixMs)
{
    const std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string base64(const std::string &bytes)
{
    // Uses the original alphabet with '=' padding, whose characters need no JSON escaping. The
    // size includes room for libsodium's terminating zero.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1); // the terminating zero
    return out;
}

// For log lines: keeps at most the first 120 bytes and turns control bytes, DEL and spaces into
// '_', so each value stays one space-separated field.
std::string printable(const std::string &s)
{
    std::string out;
    for (const char c : s.substr(0, 120))
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ' ? '_' : c);
    return out;
}

const char *helpPage = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Tolmere Voxtrellis help</title></head>
<body>
<h1>Tolmere Voxtrellis</h1>
<p>Write plain text or SSML in the editor, pick one of your favourite voices, choose an output file and press
<b>Create sound</b>. <b>Say it</b> plays the file; <b>Locate sound file</b> shows it in the file manager.</p>
<p>Sign up and sign in from the <b>Account</b> menu. The security code arrives by e-mail (on a local service: as a
file in the service's outbox folder).</p>
<p>In SSML mode the side panel shows the element under the caret; <b>Edit attributes</b> opens its dialog.</p>
</body>
</html>
)";

} // namespace

TextToSpeechService::TextToSpeechService(ServiceOptions options, std::unique_ptr<Mailer> mailer,
                                         AccountStore::Clock clock)
    : m_options(std::move(options))
    , m_mailer(std::move(mailer))
    , m_clock(std::move(clock))
    , m_voices(ReferenceDocuments::engineVoices())
{
    // Without an injected clock, the system clock in Unix milliseconds is used. nowMs and the
    // account store share this one clock.
    if (!m_clock)
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    std::filesystem::create_directories(m_options.dataDir);
    // replace leaves only the owner's read, write and search bits on the data folder, which holds
    // the database and the outbox.
    std::filesystem::permissions(m_options.dataDir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // An injected mailer is used as given. Otherwise, no SMTP URL means messages are written to
    // the outbox; with a URL they go through SMTP.
    if (!m_mailer) {
        if (m_options.smtpUrl.empty()) {
            m_mailer = std::make_unique<MaildirOutbox>(m_options.outboxDir());
        } else {
            std::string password;
            if (!m_options.smtpPasswordFile.empty()) {
                std::ifstream in(m_options.smtpPasswordFile);
                if (!in)
                    throw std::runtime_error("cannot read " + m_options.smtpPasswordFile.string());
                // Only the first line is the password. A trailing CR from a file with CRLF line
                // ends is removed.
                std::getline(in, password);
                if (!password.empty() && password.back() == '\r')
                    password.pop_back();
            }
            m_mailer = std::make_unique<SmtpMailer>(m_options.smtpUrl, m_options.smtpUser, password,
                                                    m_options.mailFrom);
        }
    }
    m_store = std::make_unique<AccountStore>(m_options.databaseFile(), m_clock, AccountStore::Limits{});
    m_engine = std::make_unique<SpeechEngine>();

    if (tls()) {
        auto server = std::make_unique<httplib::SSLServer>(m_options.tlsCert.c_str(), m_options.tlsKey.c_str());
        // is_valid is false when the certificate or key cannot be loaded, and the start then fails
        // instead of serving without TLS.
        if (!server->is_valid())
            throw std::runtime_error("cannot use the TLS certificate or key");
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    // Serializes lines from the server's worker threads so they never interleave on standard
    // error.
    m_log = [](const std::string &line) {
        static std::mutex logMutex;
        std::lock_guard lock(logMutex);
        std::cerr << line << '\n';
    };
    installRoutes();
}

TextToSpeechService::~TextToSpeechService() = default;

std::int64_t TextToSpeechService::nowMs() const
{
    return m_clock();
}

bool TextToSpeechService::bind(std::string &error)
{
    // Port 0 lets the system choose a port, and m_port keeps the chosen one. Otherwise m_port
    // copies the configured port.
    if (m_options.listenPort == 0) {
        m_port = m_server->bind_to_any_port(m_options.listenHost.c_str());
        if (m_port <= 0) {
            error = "cannot listen on " + m_options.listenHost;
            return false;
        }
        return true;
    }
    if (!m_server->bind_to_port(m_options.listenHost.c_str(), m_options.listenPort)) {
        error = "cannot listen on " + m_options.listenHost + ":" + std::to_string(m_options.listenPort);
        return false;
    }
    m_port = m_options.listenPort;
    return true;
}

bool TextToSpeechService::run()
{
    // Blocks while serving requests until stop is called from another thread. bind must have
    // succeeded first.
    return m_server->listen_after_bind();
}

void TextToSpeechService::stop()
{
    m_server->stop();
}

void TextToSpeechService::installRoutes()
{
    httplib::Server &s = *m_server;
    // Speech bodies are at most 5000 bytes; anything far larger is cut off unread.
    s.set_payload_max_length(64 * 1024);

    // Runs before routing for every request, so each log line's duration and fields start fresh.
    // Returning Unhandled lets the normal routes run.
    s.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        note = RequestNote{};
        note.start = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One line per request. The query is never logged: it holds the password
    // digest, the sign, the token and the security code.
    s.set_logger([this](const httplib::Request &req, const httplib::Response &res) {
        // The duration runs from the pre-routing mark to this call, both on the same thread.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                              - note.start)
                            .count();
        std::string line = isoUtc(nowMs()) + " " + req.remote_addr + " " + req.method + " " + printable(req.path)
                           + " " + std::to_string(res.status);
        if (!note.operation.empty())
            line += " op=" + note.operation;
        if (!note.email.empty())
            line += " email=" + printable(note.email);
        if (!note.code.empty())
            line += " code=" + note.code;
        line += " " + std::to_string(ms) + "ms";
        m_log(line);
    });
    // The service route already turns a std::exception into a 20009 reply with status 200. This
    // handler covers anything else that escapes a handler and answers with status 500, in the
    // usual JSON form.
    s.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        note.code = codes::internalError;
        res.status = 500;
        res.set_content(std::string("{\"code\":\"") + codes::internalError + "\",\"msg\":\"internal error\"}",
                        "application/json; charset=utf-8");
    });

    // The capture group takes the segment after the service path as the operation name, with an
    // optional trailing slash, so ".../login/" gives "login".
    const std::string servicePattern = std::string("/") + voxtrellis::defaults::servicePath + "([^/?]+)/?";
    s.Post(servicePattern, [this](const httplib::Request &req, httplib::Response &res) {
        Reply reply;
        try {
            // A std::exception from the checks, the store or the engine becomes a 20009 reply.
            reply = handleOperation(req.matches[1].str(), req);
        } catch (const std::exception &) {
            reply = Reply{codes::internalError, {}};
        }
        note.code = reply.code;
        const auto msg = messages().find(reply.code);
        // Built by hand: the Base64 audio needs no escaping and may be megabytes long.
        nlohmann::ordered_json head;
        head["code"] = reply.code;
        head["msg"] = msg == messages().end() ? std::string() : msg->second;
        // dump of an ordered_json keeps code before msg and ends in '}'. Dropping that brace lets
        // the extras be appended, giving for example {"code":"10000","msg":"ok","mytoken":"..."}.
        std::string body = head.dump();
        body.pop_back();
        for (const auto &[name, value] : reply.extra) {
            if (name == "audio")
                body += ",\"audio\":\"" + value + "\"";
            else
                body += "," + nlohmann::json(name).dump() + ":" + nlohmann::json(value).dump();
        }
        body += "}";
        res.set_content(std::move(body), "application/json; charset=utf-8");
    });

    const std::string documentPattern = std::string("/") + voxtrellis::defaults::documentsPath + "([^/]+)";
    // Looks up documents by the last path segment and answers unknown names with a plain-text 404.
    // GET and POST both serve them.
    const auto serveDocument = [](const httplib::Request &req, httplib::Response &res) {
        const auto doc = ReferenceDocuments::document(req.matches[1].str());
        if (!doc) {
            res.status = 404;
            res.set_content("not found\n", "text/plain; charset=utf-8");
            return;
        }
        res.set_content(std::string(*doc), "text/plain; charset=utf-8");
    };
    s.Get(documentPattern, serveDocument);
    s.Post(documentPattern, serveDocument);

    const auto serveHelp = [](const httplib::Request &, httplib::Response &res) {
        res.set_content(helpPage, "text/html; charset=utf-8");
    };
    s.Get("/help/", serveHelp);
    // Redirects /help to /help/, so the page is always served under one path.
    s.Get("/help", [](const httplib::Request &, httplib::Response &res) { res.set_redirect("/help/"); });
}

TextToSpeechService::Reply TextToSpeechService::handleOperation(const std::string &operation,
                                                                const httplib::Request &req)
{
    static const char *const operations[] = {"speech", "SignFirst", "SignSecond", "login", "resetFirst",
                                             "resetSecond"};
    // Unknown names return before note.operation is set, so their log lines carry the code but no
    // op.
    if (std::find(std::begin(operations), std::end(operations), operation) == std::end(operations))
        return {codes::unknownOperation, {}};
    note.operation = operation;
    const bool speech = operation == "speech";

    // 1. The fixed fields, each once and well formed.
    const auto field = [&](const char *name, std::string &value) {
        // A field that is absent or repeated fails the check; only a single value is ever read.
        if (req.get_param_value_count(name) != 1)
            return false;
        value = req.get_param_value(name);
        return true;
    };
    std::string serviceType, applicationId, requestId, email, digest, protocol, netState, applicator, appkey,
        timestamp, sign, token;
    // The && chain stops at the first missing field. mytoken is required only for speech.
    const bool present = field("Service-Type", serviceType) && field("Application-Id", applicationId)
                         && field("Request-Id", requestId) && field("emailaccount", email)
                         && field("password", digest) && field("Protocol", protocol) && field("Net-State", netState)
                         && field("Applicator", applicator) && field("appkey", appkey)
                         && field("timestamp", timestamp) && field("sign", sign) && (!speech || field("mytoken", token));
    // To pass, Request-Id, password and sign must each be 32 hex digits, the timestamp 1 to 16
    // digits, the e-mail 1 to 254 bytes and the token at most 256 bytes. The e-mail's full form is
    // checked only by SignFirst and resetFirst.
    if (!present || serviceType != "synthesis" || applicationId != "trhunjk" || protocol != "1" || netState != "1"
        || applicator != "1" || !isHex(requestId, 32) || email.empty() || email.size() > 254 || !isHex(digest, 32)
        || !isDigits(timestamp, 16) || !isHex(sign, 32) || token.size() > 256)
        return {codes::badFields, {}};
    // Set only after the fields pass, so a log line names an e-mail only for well-formed requests.
    note.email = email;

    // 2. The application key (compared in constant time).
    if (appkey.size() != m_options.appKey.size()
        || sodium_memcmp(appkey.data(), m_options.appKey.data(), appkey.size()) != 0)
        return {codes::badAppKey, {}};

    // 3. The sign over the very texts received.
    if (asciiLower(sign) != requestSign(email, digest, timestamp, speech ? std::string_view(token) : std::string_view()))
        return {codes::badSign, {}};

    // 4. The time stamp: the program's local wall-clock time, so any time zone is allowed.
    const std::int64_t stamp = std::stoll(timestamp);
    // This is server time in the program's unit. The std::stoll above cannot fail, because
    // isDigits allowed at most 16 digits.
    const std::int64_t serverStamp = stampFromUnixMs(nowMs());
    // Both bounds are inclusive, so a given stamp passes only during 2 × timestampWindowMs of
    // server time. That is why step 5 keeps its keys for this span plus a minute.
    if (stamp < serverStamp - timestampWindowMs || stamp > serverStamp + timestampWindowMs)
        return {codes::staleTimestamp, {}};

    // 5. Never the same request twice in the window. The Request-Id is not
    // covered by the sign, so the sign (which holds the millisecond time stamp)
    // is remembered as well: a copy with a fresh Request-Id is refused too.
    if (!m_store->rememberRequest({"r:" + upper(requestId), "s:" + asciiLower(sign)}, 2 * timestampWindowMs + 60000))
        return {codes::replayed, {}};

    // Speech needs no further fields here; its token, text and settings are checked in
    // handleSpeech.
    if (speech)
        return handleSpeech(req, email);

    std::string userName, verity;
    if (operation == "SignFirst") {
        // The user name and the full e-mail form are checked only here and in resetFirst.
        if (!field("username", userName) || !acceptableUserName(userName) || !acceptableEmail(email))
            return {codes::badAccountData, {}};
        const auto outcome = m_store->signFirst(userName, email, digest);
        // A code is mailed only on success. If mailing fails, the pending code is dropped, since
        // the user could never enter it, and 11004 is returned instead.
        if (outcome.code == codes::success && !sendCode("signup", email, outcome)) {
            m_store->dropPendingCode("signup", email);
            return {codes::mailFailed, {}};
        }
        return {outcome.code, {}};
    }
    if (operation == "SignSecond") {
        // Any non-empty code up to 64 bytes goes to the store. An absent, repeated or oversized
        // code is answered as wrong without asking the store.
        if (!field("verity", verity) || verity.empty() || verity.size() > 64)
            return {codes::wrongCode, {}};
        return {m_store->signSecond(email, digest, verity).code, {}};
    }
    if (operation == "login") {
        const auto outcome = m_store->login(email, digest, req.remote_addr);
        if (outcome.code != codes::success)
            return {outcome.code, {}};
        // Only a successful sign-in adds mytoken to the reply.
        return {outcome.code, {{"mytoken", outcome.token}}};
    }
    if (operation == "resetFirst") {
        if (!field("username", userName) || !acceptableUserName(userName) || !acceptableEmail(email))
            return {codes::badAccountData, {}};
        const auto outcome = m_store->resetFirst(userName, email, digest);
        if (outcome.code != codes::success)
            return {outcome.code, {}};
        if (!sendCode("reset", email, outcome)) {
            m_store->dropPendingCode("reset", email);
            return {codes::mailFailed, {}};
        }
        // veritydatetime is the code's expiry from the store, given in whole UTC seconds.
        return {outcome.code, {{"veritydatetime", isoUtc(outcome.expiresMs)}}};
    }
    // resetSecond
    if (!field("username", userName) || !field("verity", verity) || verity.size() != 32)
        return {codes::wrongCode, {}};
    // Unlike SignSecond, which takes 1 to 64 bytes, this needs a code of exactly 32 bytes. The
    // user name is required but gets no form check.
    const auto outcome = m_store->resetSecond(userName, email, digest, verity);
    if (outcome.code != codes::success)
        return {outcome.code, {}};
    return {outcome.code, {{"veritydatetime", isoUtc(outcome.expiresMs)}}};
}

TextToSpeechService::Reply TextToSpeechService::handleSpeech(const httplib::Request &req, const std::string &email)
{
    // handleOperation has already checked that mytoken and password each have exactly one value.
    // Any store result other than success is returned unchanged.
    const std::string token = req.get_param_value("mytoken");
    const std::string tokenState = m_store->checkToken(email, req.get_param_value("password"), token);
    if (tokenState != codes::success)
        return {tokenState, {}};

    const std::string &text = req.body;
    // The order of the checks decides which code wins: size, then length, UTF-8, mode, SoundConfig
    // and finally voice.
    if (text.size() > maxTextBytes)
        return {codes::textTooLong, {}};
    // length must be the decimal byte count of the body as sent: "héllo" is 6 bytes in UTF-8, so
    // length=6. A leading zero, as in 06, fails.
    if (req.get_param_value_count("length") != 1 || req.get_param_value("length") != std::to_string(text.size()))
        return {codes::badLength, {}};
    // This also catches an empty body sent with length=0, which passed the length check.
    if (text.empty() || !isValidUtf8(text))
        return {codes::badText, {}};
    const std::string mode = req.get_param_value("mymode");
    if (req.get_param_value_count("mymode") != 1 || (mode != "text" && mode != "ssml"))
        return {codes::badMode, {}};
    if (req.get_param_value_count("SoundConfig") != 1)
        return {codes::badSoundConfig, {}};
    SoundConfig config;
    std::string code;
    if (!SoundConfig::parse(req.get_param_value("SoundConfig"), config, code))
        return {code, {}};
    // Maps the client's voice name to an engine language and variant. A name without a mapping is
    // refused before the engine lock is taken.
    const auto voice = m_voices.engineVoice(config.voiceName);
    if (!voice)
        return {codes::unknownVoice, {}};

    SpeechEngine::Settings settings;
    settings.voice = *voice;
    settings.ssml = mode == "ssml";
    settings.speakingRate = config.speakingRate;
    settings.pitch = config.pitch;
    PcmAudio pcm;
    // Only this call holds the engine lock, and synthesis stops with TooLong once the sound passes
    // maxSoundSeconds.
    switch (m_engine->synthesize(text, settings, pcm, maxSoundSeconds)) {
    case SpeechEngine::Status::Ok: break;
    case SpeechEngine::Status::TooLong: return {codes::audioTooLong, {}};
    case SpeechEngine::Status::Failed: return {codes::synthesisFailed, {}};
    }
    // Everything from here runs outside the engine's lock, in parallel with other requests.
    applyGainDb(pcm.samples, config.volumeGainDb);
    // An empty result means the encoder failed.
    const std::string mp3 = encodeMp3(pcm);
    if (mp3.empty())
        return {codes::synthesisFailed, {}};
    // The MP3 bytes travel as Base64 under the audio member.
    return {codes::success, {{"audio", base64(mp3)}}};
}

bool TextToSpeechService::sendCode(const std::string &purpose, const std::string &email,
                                   const AccountStore::Outcome &outcome)
{
    // The sender is the configured address and the recipient is the request's e-mail. The user
    // name and the code come from the store's outcome.
    MailMessage m;
    m.from = m_options.mailFrom;
    m.to = email;
    const bool signUp = purpose == "signup";
    m.subject = signUp ? "Your Tolmere Voxtrellis sign-up code" : "Your Tolmere Voxtrellis password reset code";
    m.body = "Hello " + outcome.userName + ",\n\n"
             + (signUp ? "to finish signing up for Tolmere Voxtrellis, type this code into the sign-up dialog:\n"
                       : "to reset your Tolmere Voxtrellis password, type this code into the reset dialog:\n")
             + "\nSecurity code: " + outcome.securityCode + "\n\n"
             + "The code is valid for 15 minutes and works once. If you did not ask for it, ignore this message.\n";
    // Returns the mailer's own success flag; on false, the caller drops the pending code.
    return m_mailer->send(m);
}

} // namespace voxservice
