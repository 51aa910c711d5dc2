#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The companion service (voxtrellis-service) running on 127.0.0.1 for one
// test: a free port, a temporary data folder that lives as long as the
// fixture (so a stop and a new start keep the accounts), and the program's
// shared service settings (Unitcommon::serviceurl and appkey) pointed at it
// while it runs. The settings in force before are put back on destruction.
class ServiceFixture
{
public:
    // binary: the service program; empty = $VOXTRELLIS_SERVICE_BIN.
    explicit ServiceFixture(QString binary = {});
    ~ServiceFixture();
    ServiceFixture(const ServiceFixture &) = delete;
    ServiceFixture &operator=(const ServiceFixture &) = delete;

    // Starts the service on a new free port and waits until it accepts
    // connections. appkey empty = the default key shared with the program.
    // false when it could not start; errorString() and output() tell why.
    bool start(const QString &appkey = {}, int timeoutMs = 20000);
    // Ends the service; the port then refuses connections. Safe to repeat.
    void stop();
    bool isRunning() const;

    int port() const { return m_port; }
    QString baseUrl() const;    // "http://127.0.0.1:<port>/"
    QString serviceUrl() const; // what Unitcommon::serviceurl holds while it runs
    QString appkey() const { return m_appkey; }
    QString dataDir() const { return m_data.path(); }
    QString outboxDir() const; // <data>/outbox/new

    // Outbox mails, oldest first (by time written, then by file name).
    QStringList mailFiles() const;
    int mailCount() const { return static_cast<int>(mailFiles().size()); }
    // The code of the line "Security code: <code>" of the newest mail, only
    // among mails that mention recipient when one is given; "" when none.
    QString latestSecurityCode(const QString &recipient = {}) const;
    // The same among the mails that are not in seen (an earlier mailFiles()),
    // so a test gets the code of the request it just made.
    QString newSecurityCode(const QStringList &seen, const QString &recipient = {}) const;

    QString errorString() const { return m_error; }
    // What the service printed (standard output and error together).
    QString output() const;

    // A local TCP port that nothing listens on at the moment of the call.
    static int freePort();

private:
    bool listening() const;

    QString m_binary;
    QTemporaryDir m_data;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_appkey;
    QString m_error;
    mutable QByteArray m_output;
    QString m_savedServiceUrl;
    QString m_savedAppkey;
};
