/*
 * Runs an httplib server on a free loopback port in its own thread and serves files from a
 * temporary folder as /datadocuments/<name>, answering GET and POST with the same handler. Each
 * request's name and method are recorded under m_mutex, so the test thread can read them while the
 * server thread adds to them. A per-name Cut setting makes a reply break off half-way, either as a
 * chunked body or under a full Content-Length. The constructor binds before starting the thread,
 * so documentUrl has its port at once, and the destructor stops the server and joins the thread.
 * unreachableDocumentUrl returns a loopback port that was bound and then released.
 */
#include "documentserver.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

DocumentServer::DocumentServer()
{
    // Without a valid folder, neither write nor the handler would have a place for documents, so
    // construction fails at once.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    auto handler = [this](const httplib::Request &req, httplib::Response &res) {
        // matches[1] is the capture after the prefix: for /datadocuments/versionss it is
        // "versionss".
        const std::string name = req.matches[1];
        Cut cut = Cut::None;
        {
            // The records and the cut lookup are kept under the lock because this runs on the
            // server thread while requested(), methods() and cut() run on the test thread. The
            // file is read after the lock is released.
            std::lock_guard lock(m_mutex);
            m_requested << QString::fromStdString(name);
            m_methods << QString::fromStdString(req.method);
            if (const auto it = m_cuts.find(name); it != m_cuts.end())
                cut = it->second;
        }
        QFile file(m_dir.filePath(QString::fromStdString(name)));
        // A request is recorded even when its file is missing, so requested() also lists names
        // that got a 404.
        if (!file.open(QIODevice::ReadOnly)) {
            res.status = 404;
            res.set_content("<html><body><h1>Not Found</h1></body></html>\n", "text/html");
            return;
        }
        // The body is held by a shared_ptr because the providers below run after this handler
        // returns, and each lambda keeps its own copy of the pointer.
        auto body = std::make_shared<std::string>(file.readAll().toStdString());
        const std::string type = "text/plain; charset=utf-8";
        switch (cut) {
        case Cut::None:
            res.set_content(*body, type);
            break;
        case Cut::Chunked:
            res.set_chunked_content_provider(type, [body](size_t offset, httplib::DataSink &sink) {
                // For a 10-byte file, the call at offset 0 writes 5 bytes and returns true. The
                // next call returns false, which ends the reply there.
                if (offset == 0)
                    sink.write(body->data(), body->size() / 2);
                return offset == 0; // the second call gives up: no closing chunk
            });
            break;
        case Cut::ContentLength:
            // The header announces all 10 bytes of a 10-byte file, but only 5 are sent before the
            // provider returns false, so the client gets a short body.
            res.set_content_provider(body->size(), type, [body](size_t offset, size_t, httplib::DataSink &sink) {
                if (offset == 0)
                    sink.write(body->data(), body->size() / 2);
                return offset == 0;
            });
            break;
        }
    };
    m_server.Post("/datadocuments/(.+)", handler);
    m_server.Get("/datadocuments/(.+)", handler);
    // Binding here, before the thread starts, means m_port is set once the constructor returns.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind a port on 127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

DocumentServer::~DocumentServer()
{
    // Waits until the listen loop reports running, so that stop() acts on a running loop and
    // join() can return.
    while (!m_server.is_running())
        std::this_thread::yield();
    m_server.stop();
    m_thread.join();
}

QString DocumentServer::documentUrl() const
{
    // The trailing slash lets callers append a document name directly, as in documentUrl() + name.
    return QStringLiteral("http://127.0.0.1:%1/datadocuments/").arg(m_port);
}

void DocumentServer::write(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(name));
    // Truncate lets a test serve new content under a name it has already written. A short write
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a document");
}

void DocumentServer::cut(const QString &name, Cut how)
{
    std::lock_guard lock(m_mutex);
    // A later call for the same name replaces the earlier setting. The setting affects only
    // requests that arrive after it.
    m_cuts[name.toStdString()] = how;
}

QStringList DocumentServer::requested() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, so the caller never shares the list with the server
    // thread.
    return m_requested;
}

QStringList DocumentServer::methods() const
{
    std::lock_guard lock(m_mutex);
    return m_methods;
}

QString unreachableDocumentUrl()
{
    // Bind a port, then let it go: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves port 0, so bind picks a free port, which getsockname then reads
    // back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    // Once the socket is closed, nothing is bound to this port, so connecting to it is expected to
    // be refused.
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    return QStringLiteral("http://127.0.0.1:%1/datadocuments/").arg(port);
}
