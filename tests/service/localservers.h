#pragma once

#include <httplib.h>

#include <QString>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One request as the server saw it.
struct RecordedRequest
{
    std::string method;
    std::string target; // path and query exactly as they came on the wire
    std::string body;
    httplib::Headers headers;
    httplib::Params params; // the query, percent-decoded by the server

    std::string header(const std::string &name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A real HTTP server on 127.0.0.1 that records every request and answers with
// the reply set beforehand.
class RecordingServer
{
public:
    RecordingServer();
    ~RecordingServer();

    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    void setReply(std::string body, std::string contentType = "application/json", int status = 200,
                  std::string contentEncoding = {});
    std::vector<RecordedRequest> requests() const;

private:
    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
    std::string m_body, m_contentType = "application/json", m_contentEncoding;
    int m_status = 200;
};

// A socket that listens but never accepts: the connection stands (the kernel
// completes it), yet no answer ever comes.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    QString baseUrl() const;
    // Accepts and closes the connections that are waiting; their number.
    int takeWaitingConnections();

private:
    int m_port = -1;
    int m_fd = -1;
};

// A port on 127.0.0.1 on which nothing listens.
int closedPort();

// The bytes in gzip format.
std::string gzipped(const std::string &bytes);
