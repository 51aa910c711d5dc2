#include "service/tmyhttpclass.h"

#include "app/platform.h"
#include "app/unitcommon.h"
#include "service/unitcommonclass.h"
#include "service/unitcommonfunctions.h"
#include "voices/tvoicefavorite.h"

#include <QStringDecoder>
#include <QUuid>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <utility>

namespace {

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// The fields every request starts with, up to and including Request-Id.
QString requesthead(const QString &word)
{
    return Unitcommon::serviceurl + word + QStringLiteral("/?Service-Type=synthesis&Application-Id=trhunjk") +
           QStringLiteral("&Request-Id=") + TmyHttpclass::newrequestid();
}

// The account requests differ only in the operation word, whether a user name
// is sent (between Request-Id and emailaccount) and the trailing security code.
QString accounturl(const QString &word, const QString *username, const QString &emailaccount, const QString &password,
                   const QString &verity)
{
    QString url = requesthead(word);
    const QString timestamp = TmyHttpclass::gettimestamp();
    if (username)
        url += QStringLiteral("&username=") + *username;
    url += QStringLiteral("&emailaccount=") + emailaccount + QStringLiteral("&password=") + password +
           QStringLiteral("&Protocol=1&Net-State=1&Applicator=1&appkey=") + Unitcommon::appkey +
           QStringLiteral("&timestamp=") + timestamp + QStringLiteral("&sign=") +
           md5hex(emailaccount + QStringLiteral("||") + password + timestamp);
    if (!verity.isEmpty())
        url += QStringLiteral("&verity=") + verity;
    return url;
}

template <typename Record> std::optional<Record> accountreply(const QString &url)
{
    try {
        return readreply<Record>(TmyHttpclass::posturl(url, QString())).record;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

QString TmyHttpclass::posturl(const QString &url, const QString &body)
{
    if (!curlReady())
        return {};
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {};

    const QByteArray wireUrl = encodeurl(url);
    const QByteArray payload = body.toUtf8();
    QByteArray reply;

    // No header of our own beyond the User-Agent: take out what libcurl would
    // add by itself for a POST. A Content-Type of form data would also make
    // servers read the speech text as form fields. Accept-Encoding is taken out
    // too, yet the decoder stays on, so a gzip reply is still unpacked.
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    for (const char *h : {"Expect:", "Content-Type:", "Accept:", "Accept-Encoding:"})
        headers.reset(curl_slist_append(headers.release(), h));
    if (!headers)
        return {};

    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, wireUrl.constData());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, payload.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload.size()));
    curl_easy_setopt(c, CURLOPT_USERAGENT, useragent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    // libcurl has no deadline of its own for the reply alone, so the whole
    // exchange gets both allowances together: never longer than the time to
    // connect plus the time to answer.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(connectTimeoutMs) + long(responseTimeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);

    if (curl_easy_perform(c) != CURLE_OK)
        return {};
    // The status code is not looked at: whatever came back is the reply.
    char *contentType = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType);
    return decodereply(reply, QByteArray(contentType));
}

QString TmyHttpclass::http(const QString &url)
{
    return posturl(url, QString());
}

QByteArray TmyHttpclass::encodeurl(const QString &url)
{
    static const QByteArray notInUrl = QByteArrayLiteral(" \"<>\\^`{|}");
    QByteArray out;
    for (const char ch : url.toUtf8()) {
        const auto byte = uchar(ch);
        if (byte < 0x20 || byte >= 0x7f || notInUrl.contains(ch)) {
            out += '%';
            out += QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
        } else {
            out += ch;
        }
    }
    return out;
}

QString TmyHttpclass::decodereply(const QByteArray &body, const QByteArray &contentType)
{
    QByteArray charset;
    for (const QByteArray &param : contentType.split(';').mid(1)) {
        const QByteArray p = param.trimmed();
        if (p.toLower().startsWith("charset=")) {
            charset = p.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder.decode(body);
}

QString TmyHttpclass::newrequestid()
{
    // Id128 is the brace form without braces and hyphens, in the same order.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString TmyHttpclass::gettimestamp()
{
    return gettimestamp(platform::clock().now());
}

QString TmyHttpclass::gettimestamp(const QDateTime &local)
{
    // Counted from the clock's own date and time fields, not through UTC, so
    // the number does not jump when daylight saving time starts or ends.
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(local.date());
    return QString::number(days * 86'400'000 + local.time().msecsSinceStartOfDay());
}

QString TmyHttpclass::makesoundconfig(const QString &voice_name, const QString &speed, const QString &volume,
                                      const QString &pitch, const QString &Voice_Profiles)
{
    TvoiceFavorite v;
    // The language code is the voice name's first two parts (en-US of
    // en-US-Wavenet-A); a name with fewer parts is sent as it is.
    v.language = voice_name.split(QLatin1Char('-')).mid(0, 2).join(QLatin1Char('-'));
    v.Voice_sex = QStringLiteral("123");
    v.Voice_name = voice_name;
    v.speakingRate = speed;
    v.pitch = pitch;
    v.volumeGainDb = volume;
    v.Voice_Profiles = Voice_Profiles;

    // Every member, in the record's order, each as a JSON string.
    const std::pair<const char *, const QString *> members[] = {
        {"Id", &v.Id},
        {"customname", &v.customname},
        {"orderid", &v.orderid},
        {"language", &v.language},
        {"Voice_type", &v.Voice_type},
        {"Voice_sex", &v.Voice_sex},
        {"Voice_name", &v.Voice_name},
        {"speakingRate", &v.speakingRate},
        {"pitch", &v.pitch},
        {"volumeGainDb", &v.volumeGainDb},
        {"Voice_Profiles", &v.Voice_Profiles},
    };
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto &[name, value] : members)
        json[name] = value->toStdString();
    return QString::fromStdString(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

int TmyHttpclass::getvoicefromgoogle(const QString &text, const QString & /*language*/, const QString &voice_name,
                                     const QString &speed, const QString &volume, const QString &pitch,
                                     const QString &Voice_Profiles, QString &soundtext, const QString &mymode,
                                     const QString &length)
{
    // The language argument is not sent: the service takes the language from
    // the voice name.
    try {
        using namespace Unitcommon;
        const QString head = requesthead(QStringLiteral("speech"));
        const QString timestamp = gettimestamp();
        const QString sign = md5hex(emailaccount + QStringLiteral("||") + password + timestamp + mytoken);
        const QString url = head + QStringLiteral("&emailaccount=") + emailaccount + QStringLiteral("&password=") +
                            password + QStringLiteral("&Protocol=1&Net-State=1&Applicator=1&SoundConfig=") +
                            makesoundconfig(voice_name, speed, volume, pitch, Voice_Profiles) +
                            QStringLiteral("&appkey=") + appkey + QStringLiteral("&timestamp=") + timestamp +
                            QStringLiteral("&sign=") + sign + QStringLiteral("&mymode=") + mymode +
                            QStringLiteral("&length=") + length + QStringLiteral("&mytoken=") + mytoken;
        soundtext = posturl(url, text);
        return 1;
    } catch (...) {
        soundtext.clear();
        return -1;
    }
}

QString TmyHttpclass::SendSignUpdateFirst(const QString &word, const QString &username, const QString &emailaccount,
                                          const QString &password)
{
    const auto reply = accountreply<TGooglesignupFirst>(accounturl(word, &username, emailaccount, password, {}));
    return reply ? reply->code : QString();
}

QString TmyHttpclass::SendSignUpdateSecond(const QString &word, const QString &emailaccount, const QString &password,
                                           const QString &verity)
{
    const auto reply = accountreply<TGooglesignupFirst>(accounturl(word, nullptr, emailaccount, password, verity));
    return reply ? reply->code : QString();
}

QString TmyHttpclass::SendSignIn(const QString &word, const QString &emailaccount, const QString &password,
                                 QString &mytoken)
{
    const auto reply = accountreply<TGooglesignupFirst>(accounturl(word, nullptr, emailaccount, password, {}));
    mytoken = reply ? reply->mytoken : QString();
    return reply ? reply->code : QString();
}

QString TmyHttpclass::SendResetFirst(const QString &word, const QString &username, const QString &emailaccount,
                                     const QString &password)
{
    const auto reply = accountreply<TuserResetFirst>(accounturl(word, &username, emailaccount, password, {}));
    return reply ? reply->code : QString();
}

QString TmyHttpclass::SendResetSecond(const QString &word, const QString &username, const QString &emailaccount,
                                      const QString &password, const QString &verity)
{
    const auto reply = accountreply<TuserResetFirst>(accounturl(word, &username, emailaccount, password, verity));
    return reply ? reply->code : QString();
}
