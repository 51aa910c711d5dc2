/*
 * Turns the command line and an optional config file into a ServiceOptions value. parse first
 * scans the arguments, sets the config path aside and queues every other flag with its value. It
 * then starts from defaults(), applies the file's keys through apply and applies the queued flags
 * after them, so a flag overwrites the same key from the file. apply is the only place that knows
 * the setting names, so both sources accept the same keys and pass the same checks. Rules that
 * span two settings (the TLS pair, SMTP credentials) are checked only after everything has been
 * applied.
 */
#include "serviceoptions.h"

#include "common/defaults.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>

namespace voxservice {

namespace {

// Strips spaces, tabs, CR and LF at both ends. A line made only of these becomes empty, and
// readConfig then skips it like a blank line.
std::string trim(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Splits at the last colon, so an IPv6 host keeps its inner colons: "[::1]:8080" gives host "::1"
// and port 8080. Port 0 passes, and bind then lets the system pick a free port.
bool parseListen(const std::string &value, ServiceOptions &o, std::string &error)
{
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
        error = "--listen wants HOST:PORT, got \"" + value + "\"";
        return false;
    }
    std::string host = value.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string portText = value.substr(colon + 1);
    int port = 0;
    const auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first non-digit, so the end-pointer test refuses trailing text such
    // as "80x". A leading '+' or space fails at once, and "-1" parses but is refused by the range
    // test.
    if (ec != std::errc() || ptr != portText.data() + portText.size() || port < 0 || port > 65535) {
        error = "--listen: bad port \"" + portText + "\"";
        return false;
    }
    o.listenHost = host;
    o.listenPort = port;
    return true;
}

// Flags that take a value, by name without the leading dashes.
bool apply(const std::string &key, const std::string &value, ServiceOptions &o, std::string &error)
{
    if (key == "listen")
        return parseListen(value, o, error);
    if (key == "data")
        o.dataDir = value;
    else if (key == "appkey")
        o.appKey = value;
    else if (key == "tls-cert")
        o.tlsCert = value;
    else if (key == "tls-key")
        o.tlsKey = value;
    else if (key == "smtp")
        o.smtpUrl = value;
    else if (key == "smtp-user")
        o.smtpUser = value;
    else if (key == "smtp-password-file")
        o.smtpPasswordFile = value;
    else if (key == "mail-from")
        o.mailFrom = value;
    else {
        error = "unknown setting \"" + key + "\"";
        return false;
    }
    // The value is already stored when this test runs, but the false return ends parse, so
    // half-applied options are never returned. Only the SMTP settings may be empty, which lets
    // "--smtp=" on the command line clear a URL set in the file.
    if (value.empty() && key != "smtp" && key != "smtp-user" && key != "smtp-password-file") {
        error = "--" + key + " needs a value";
        return false;
    }
    return true;
}

// A line without '=' stops reading, and the error names its line number. A key given twice keeps
// its last value, and the keys are later applied in sorted order, not in file order.
bool readConfig(const std::filesystem::path &file, std::map<std::string, std::string> &values, std::string &error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read config file " + file.string();
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            error = file.string() + ":" + std::to_string(number) + ": expected key = value";
            return false;
        }
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return true;
}

} // namespace

// Uses XDG_DATA_HOME when it is set and non-empty, otherwise HOME/.local/share, otherwise the
// working directory at the time of the call. The service's own two-level folder is appended in
// every case.
std::filesystem::path defaultDataDir()
{
    std::filesystem::path base;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::current_path();
    return base / "tolmere" / "service";
}

ServiceOptions ServiceOptions::defaults()
{
    ServiceOptions o;
    o.listenHost = voxtrellis::defaults::serviceHost;
    o.listenPort = voxtrellis::defaults::servicePort;
    o.dataDir = defaultDataDir();
    o.appKey = voxtrellis::defaults::appKey;
    o.mailFrom = "Tolmere Voxtrellis <no-reply@localhost>";
    return o;
}

std::optional<ServiceOptions> ServiceOptions::parse(const std::vector<std::string> &args, std::string &error)
{
    // Collect the command line first so that a config file can sit under it.
    std::vector<std::pair<std::string, std::string>> given;
    std::filesystem::path configFile;
    bool help = false;
    // A bare word, or a single-dash flag other than -h, is refused. Help is only noted here, so
    // the remaining arguments are still scanned.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
        arg = arg.substr(2);
        std::string value;
        // Both "--key=value" and "--key value" work. In the second form the next argument is taken
        // as the value even if it starts with "--".
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = "--" + arg + " needs a value";
            return std::nullopt;
        }
        // The config path is kept apart so that its file is applied before every other flag,
        // wherever --config appears on the line.
        if (arg == "config")
            configFile = value;
        else
            given.emplace_back(arg, value);
    }

    ServiceOptions o = defaults();
    o.help = help;
    // When help is asked for, the file and the queued flags are not applied, so their errors
    // cannot hide the usage text. Syntax errors in the arguments themselves still end parse first.
    if (help)
        return o;
    if (!configFile.empty()) {
        std::map<std::string, std::string> values;
        if (!readConfig(configFile, values, error))
            return std::nullopt;
        for (const auto &[key, value] : values)
            if (!apply(key, value, o, error))
                return std::nullopt;
    }
    for (const auto &[key, value] : given)
        if (!apply(key, value, o, error))
            return std::nullopt;

    // A certificate without a key, or a key without a certificate, is refused instead of silently
    // serving plain HTTP.
    if (o.tlsCert.empty() != o.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    // Without a URL the service writes mail to the outbox, where these credentials would go
    // unused, so they are refused.
    if (o.smtpUrl.empty() && (!o.smtpUser.empty() || !o.smtpPasswordFile.empty())) {
        error = "--smtp-user and --smtp-password-file need --smtp";
        return std::nullopt;
    }
    return o;
}

std::string ServiceOptions::usage()
{
    return "Usage: voxtrellis-service [options]\n"
           "The companion web service of Tolmere Voxtrellis: accounts, offline speech, reference documents.\n"
           "\n"
           "  --listen HOST:PORT         where to listen (default 127.0.0.1:47811)\n"
           "  --data DIR                 database and mail outbox (default $XDG_DATA_HOME/tolmere/service)\n"
           "  --appkey KEY               application key the program must send (default: the program's)\n"
           "  --tls-cert FILE            serve HTTPS with this certificate (PEM) ...\n"
           "  --tls-key FILE             ... and this private key (PEM)\n"
           "  --smtp URL                 send mail through this server (smtp://host:port or smtps://...);\n"
           "                             without it each message is written to DIR/outbox/new\n"
           "  --smtp-user NAME           SMTP user name\n"
           "  --smtp-password-file FILE  file whose first line is the SMTP password\n"
           "  --mail-from ADDRESS        sender of the security-code messages\n"
           "  --config FILE              read settings from FILE (\"key = value\", keys as the flags);\n"
           "                             flags on the command line win\n"
           "  --help                     show this text\n";
}

} // namespace voxservice
