#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace voxservice {

// The service's settings, from the command line and an optional config file.
struct ServiceOptions
{
    std::string listenHost;
    int listenPort = 0;
    std::filesystem::path dataDir;
    std::string appKey;
    std::filesystem::path tlsCert;
    std::filesystem::path tlsKey;
    std::string smtpUrl;               // empty: messages go to DATA/outbox/new
    std::string smtpUser;
    std::filesystem::path smtpPasswordFile; // the password is read from a file, never a flag
    std::string mailFrom;
    bool help = false;

    // Defaults: 127.0.0.1 on the program's port, the program's application key,
    // DATA_HOME/tolmere/service.
    static ServiceOptions defaults();

    // Parses flags over the defaults. A "--config FILE" holds "key = value"
    // lines with the flags' names; flags given on the command line win.
    // On failure returns nullopt and sets error.
    static std::optional<ServiceOptions> parse(const std::vector<std::string> &args, std::string &error);

    static std::string usage();

    std::filesystem::path outboxDir() const { return dataDir / "outbox"; }
    std::filesystem::path databaseFile() const { return dataDir / "service.db"; }
};

// XDG_DATA_HOME (or ~/.local/share) + /tolmere/service.
std::filesystem::path defaultDataDir();

} // namespace voxservice
