/*
 * Test peers on the loopback address for the HTTP client: a cpp-httplib server that records every
 * GET and POST and answers with a preset reply, a socket that listens but never accepts, a free
 * port with no listener, and a gzip encoder for reply bodies. RecordingServer binds in its
 * constructor and serves on its own thread. Its handler, setReply() and requests() share the
 * recorded requests and the reply fields under one mutex.
 */
#include "localservers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <zlib.h>

#include <stdexcept>

RecordingServer::RecordingServer()
{
    // Runs on the server thread. One lock covers both recording the request and reading the reply,
    // so a request never sees a reply that setReply() has only half changed.
    auto handler = [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({req.method, req.target, req.body, req.headers, req.params});
        res.status = m_status;
        res.body = m_body;
        if (!m_contentType.empty())
            res.set_header("Content-Type", m_contentType);
        if (!m_contentEncoding.empty())
            res.set_header("Content-Encoding", m_contentEncoding);
    };
    m_server.Post(".*", handler);
    m_server.Get(".*", handler);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind a port on 127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

RecordingServer::~RecordingServer()
{
    // stop() only acts on a running server; the thread may not have got there.
    while (!m_server.is_running())
        std::this_thread::yield();
    m_server.stop();
    m_thread.join();
}

QString RecordingServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void RecordingServer::setReply(std::string body, std::string contentType, int status, std::string contentEncoding)
{
    std::lock_guard lock(m_mutex);
    m_body = std::move(body);
    m_contentType = std::move(contentType);
    m_status = status;
    m_contentEncoding = std::move(contentEncoding);
}

std::vector<RecordedRequest> RecordingServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

static int boundSocket(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    port = ntohs(addr.sin_port);
    return fd;
}

// m_port is declared before m_fd, so its default value is set first and boundSocket then
// overwrites it. If the two were swapped, the bound port would be reset to -1.
SilentListener::SilentListener()
    : m_fd(boundSocket(m_port))
{
    // Non-blocking, so that accept4 reports EAGAIN on an empty backlog instead of waiting for a
    // connection.
    if (::listen(m_fd, 8) != 0 || ::fcntl(m_fd, F_SETFL, O_NONBLOCK) != 0)
        throw std::runtime_error("cannot listen");
}

SilentListener::~SilentListener()
{
    ::close(m_fd);
}

int SilentListener::takeWaitingConnections()
{
    int count = 0;
    // Only EINTR retries; EAGAIN or any other error ends the count.
    for (int fd; (fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK)) >= 0 || errno == EINTR;)
        if (fd >= 0) {
            ::close(fd);
            ++count;
        }
    return count;
}

QString SilentListener::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

int closedPort()
{
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

std::string gzipped(const std::string &bytes)
{
    z_stream zs{};
    // Window bits 15 + 16 select a gzip header and trailer instead of the zlib wrapper.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Sized so that one Z_FINISH call can end the stream, which the Z_STREAM_END check below
    // requires.
    std::string out(deflateBound(&zs, uLong(bytes.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(zs.total_out);
    return out;
}
