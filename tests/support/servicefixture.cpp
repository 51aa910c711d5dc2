/*
 * Runs a service program as a child process on a loopback port picked at start, waits until a TCP
 * connect to that port succeeds, and only then points Unitcommon::serviceurl and appkey at it. The
 * constructor saves those two shared values and the destructor stops the process and puts them
 * back. freePort lets the system choose the port and listening probes it by connecting. Whatever
 * the process prints is gathered into m_output when it stops, when it fails to start, and on each
 * call to output(). The mail helpers list the files in the data folder's outbox/new, order them by
 * write time, and search them from the newest for a "Security code:" line.
 */
#include "servicefixture.h"

#include "app/unitcommon.h"
#include "common/defaults.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

ServiceFixture::ServiceFixture(QString binary)
    : m_binary(binary.isEmpty() ? qEnvironmentVariable("VOXTRELLIS_SERVICE_BIN") : std::move(binary))
    , m_savedServiceUrl(Unitcommon::serviceurl)
    , m_savedAppkey(Unitcommon::appkey)
{
}

ServiceFixture::~ServiceFixture()
{
    stop();
    Unitcommon::serviceurl = m_savedServiceUrl;
    Unitcommon::appkey = m_savedAppkey;
}

// Binds a socket to port 0, reads back the port the system gave it, then closes the socket.
int ServiceFixture::freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    // Returns 0 when any step fails, and start treats 0 as an error.
    return port;
}

// A connect to m_port that succeeds shows the service is accepting connections.
bool ServiceFixture::listening() const
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in a = loopback(m_port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

bool ServiceFixture::start(const QString &appkey, int timeoutMs)
{
    // Ends any process left from an earlier start before it takes a new port; m_data is kept.
    stop();
    m_error.clear();
    if (m_binary.isEmpty() || !QFileInfo(m_binary).isExecutable()) {
        m_error = QStringLiteral("no service program (VOXTRELLIS_SERVICE_BIN): ") + m_binary;
        return false;
    }
    if (!m_data.isValid()) {
        m_error = QStringLiteral("no temporary data folder");
        return false;
    }
    m_port = freePort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port");
        return false;
    }
    // An empty appkey falls back to the shared default key.
    m_appkey = appkey.isEmpty() ? QString::fromLatin1(voxtrellis::defaults::appKey) : appkey;

    m_process = std::make_unique<QProcess>();
    // Merged channels put standard output and error into one stream, so m_output holds both,
    // interleaved.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(m_binary, {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                                QStringLiteral("--data"), m_data.path(), QStringLiteral("--appkey"), m_appkey});
    // waitForStarted only shows the program was launched, not that it listens, so the polling loop
    // below follows.
    if (!m_process->waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("service did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    // Polled rather than waited for a printed line, so the fixture does not
    // depend on what the service writes.
    const QDeadlineTimer deadline(timeoutMs);
    while (!listening()) {
        // The service exited before it listened: its remaining output goes into the error text,
        // and no stop is needed since nothing runs.
        if (m_process->state() != QProcess::Running) {
            m_output += m_process->readAll();
            m_error = QStringLiteral("service ended before it listened (exit %1): %2")
                          .arg(m_process->exitCode())
                          .arg(QString::fromLocal8Bit(m_output));
            m_process.reset();
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("service did not listen on port %1 in time").arg(m_port);
            // stop also collects the output before the process is dropped. The loop polls every 20
            // ms, so the default 20000 ms allows about 1000 tries.
            stop();
            return false;
        }
        QThread::msleep(20);
    }
    // The shared settings change only once the service accepts connections.
    Unitcommon::serviceurl = serviceUrl();
    Unitcommon::appkey = m_appkey;
    return true;
}

void ServiceFixture::stop()
{
    if (!m_process)
        return;
    // Asks the process to end first, then kills it if it is still running after 5 s; each wait is
    // capped at 5 s.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // Read before reset, so output() still returns what was printed after the process is gone.
    m_output += m_process->readAll();
    m_process.reset();
}

bool ServiceFixture::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString ServiceFixture::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QString ServiceFixture::serviceUrl() const
{
    return baseUrl() + QString::fromLatin1(voxtrellis::defaults::servicePath);
}

QString ServiceFixture::outboxDir() const
{
    return m_data.path() + QStringLiteral("/outbox/new");
}

QStringList ServiceFixture::mailFiles() const
{
    struct Mail
    {
        QString path;
        struct timespec written;
    };
    std::vector<Mail> mails;
    const QFileInfoList files = QDir(outboxDir()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &f : files) {
        struct stat st{};
        // st_mtim gives the write time in nanoseconds; files that stat cannot read are left out.
        if (::stat(QFile::encodeName(f.absoluteFilePath()).constData(), &st) == 0)
            mails.push_back({f.absoluteFilePath(), st.st_mtim});
    }
    // Nanosecond times: two mails of one test are often written within the
    // same millisecond.
    std::stable_sort(mails.begin(), mails.end(), [](const Mail &a, const Mail &b) {
        // Compares seconds first, then nanoseconds; since the sort is stable, equal times keep the
        // name order that QDir returned.
        return a.written.tv_sec != b.written.tv_sec ? a.written.tv_sec < b.written.tv_sec
                                                    : a.written.tv_nsec < b.written.tv_nsec;
    });
    QStringList paths;
    for (const Mail &m : mails)
        paths << m.path;
    return paths;
}

QString ServiceFixture::latestSecurityCode(const QString &recipient) const
{
    // An empty seen list makes every mail a candidate, so this returns the newest match.
    return newSecurityCode({}, recipient);
}

QString ServiceFixture::newSecurityCode(const QStringList &seen, const QString &recipient) const
{
    // With the multiline option, ^ and $ match at each line; the code is the first run of
    // non-space characters, and trailing whitespace such as \r is allowed.
    static const QRegularExpression line(QStringLiteral("^Security code: *(\\S+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    const QStringList files = mailFiles();
    // Walks from the newest mail back, and the first one that matches wins; mails in seen,
    // unreadable files, and mails without recipient (compared case-insensitively) are skipped.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if (seen.contains(*it))
            continue;
        QFile f(*it);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        if (!recipient.isEmpty() && !text.contains(recipient, Qt::CaseInsensitive))
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

QString ServiceFixture::output() const
{
    // Drains the pipe into the mutable buffer, so repeated calls keep everything printed so far.
    if (m_process)
        m_output += m_process->readAll();
    return QString::fromLocal8Bit(m_output);
}
