#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <string>
#include <thread>

// A real HTTP server on 127.0.0.1 that serves the files a test writes into
// its folder under "/datadocuments/", the way the web site serves the version
// document and the reference lists. A missing file gets a 404 page.
class DocumentServer
{
public:
    // How a download can be made to break off half-way.
    enum class Cut {
        None,
        Chunked,       // chunked reply that stops without its last chunk
        ContentLength, // Content-Length of the whole file, half of it sent
    };

    DocumentServer();
    ~DocumentServer();
    DocumentServer(const DocumentServer &) = delete;
    DocumentServer &operator=(const DocumentServer &) = delete;

    // "http://127.0.0.1:<port>/datadocuments/"
    QString documentUrl() const;
    void write(const QString &name, const QByteArray &bytes);
    void cut(const QString &name, Cut how);

    // The document names requested so far, in order, and their methods.
    QStringList requested() const;
    QStringList methods() const;

private:
    QTemporaryDir m_dir;
    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QStringList m_requested, m_methods;
    std::map<std::string, Cut> m_cuts;
};

// A documents URL on a port of 127.0.0.1 where nothing listens.
QString unreachableDocumentUrl();
