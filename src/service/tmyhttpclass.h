#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The client of the maker's web service. It holds no state: a caller creates
// one for a request and drops it afterwards. Every operation is synchronous
// and reports failures as results, never by throwing.
class TmyHttpclass
{
public:
    // Time allowances of one exchange. The defaults are the program's; tests
    // shorten them.
    static inline int connectTimeoutMs = 50000;
    static inline int responseTimeoutMs = 50000;

    static inline const char *const useragent =
        "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/69.0.3497.100 Safari/537.36";

    // Fetches a URL (by POST, like every request) and returns the reply text,
    // or "" on any failure.
    QString http(const QString &url);

    // The speech request. Returns 1 when the exchange ran (soundtext then holds
    // the raw reply, "" after a transport failure) and -1 when anything else
    // went wrong (soundtext "").
    int getvoicefromgoogle(const QString &text, const QString &language, const QString &voice_name,
                           const QString &speed, const QString &volume, const QString &pitch,
                           const QString &Voice_Profiles, QString &soundtext, const QString &mymode,
                           const QString &length);

    // The account requests. Each returns the reply's code, "" on any failure.
    QString SendSignUpdateFirst(const QString &word, const QString &username, const QString &emailaccount,
                                const QString &password);
    QString SendSignUpdateSecond(const QString &word, const QString &emailaccount, const QString &password,
                                 const QString &verity);
    QString SendSignIn(const QString &word, const QString &emailaccount, const QString &password, QString &mytoken);
    QString SendResetFirst(const QString &word, const QString &username, const QString &emailaccount,
                           const QString &password);
    QString SendResetSecond(const QString &word, const QString &username, const QString &emailaccount,
                            const QString &password, const QString &verity);

    // The building blocks of every request. They are stateless, so they are
    // static and tests reach them directly.

    // One HTTP exchange: POST url with body as UTF-8; the reply text or "".
    static QString posturl(const QString &url, const QString &body);
    // 32 upper-case hexadecimal digits of a fresh GUID.
    static QString newrequestid();
    // Milliseconds since 1899-12-30 00:00 of the platform clock's local time.
    static QString gettimestamp();
    // The same for a given time, read by its own date and clock fields.
    static QString gettimestamp(const QDateTime &local);
    // The voice settings of a speech request as compact JSON.
    static QString makesoundconfig(const QString &voice_name, const QString &speed, const QString &volume,
                                   const QString &pitch, const QString &Voice_Profiles);
    // The URL as it goes on the wire: the characters that may not stand in a
    // URL percent-encoded (non-ASCII as UTF-8), everything else unchanged.
    static QByteArray encodeurl(const QString &url);
    // A reply body as text, in the charset its Content-Type names (UTF-8 when
    // it names none or one this program does not know).
    static QString decodereply(const QByteArray &body, const QByteArray &contentType);
};
