/*
 * Delivers one message per send call through libcurl's SMTP upload. send renders the message once
 * into a Reader, and libcurl pulls it out in chunks through readChunk until a zero return marks
 * the end. The envelope addresses are taken out of their "Name <addr>" forms with bareAddress.
 * Each call opens and frees its own curl handle, so no curl state is shared between sends.
 */
#include "smtpmailer.h"

#include <curl/curl.h>

#include <cstring>

namespace voxservice {

namespace {

struct Reader
{
    std::string data;
    std::size_t pos = 0;
};

// Copies as much of the remaining text as libcurl's buffer holds and advances pos. Returning 0
// once pos reaches the end tells libcurl the upload is complete.
std::size_t readChunk(char *buffer, std::size_t size, std::size_t count, void *userdata)
{
    auto *r = static_cast<Reader *>(userdata);
    const std::size_t n = std::min(size * count, r->data.size() - r->pos);
    std::memcpy(buffer, r->data.data() + r->pos, n);
    r->pos += n;
    return n;
}

} // namespace

std::string bareAddress(const std::string &text)
{
    const auto open = text.rfind('<');
    const auto close = text.rfind('>');
    // The last '<' and the last '>' are used, so "A <a@x> <b@y>" yields "b@y". If no '>' follows
    // the '<', the text is returned whole.
    if (open != std::string::npos && close != std::string::npos && close > open)
        return text.substr(open + 1, close - open - 1);
    return text;
}

SmtpMailer::SmtpMailer(std::string url, std::string user, std::string password, std::string envelopeFrom)
    : m_url(std::move(url))
    , m_user(std::move(user))
    , m_password(std::move(password))
    , m_envelopeFrom(std::move(envelopeFrom))
{
}

bool SmtpMailer::send(const MailMessage &message)
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    Reader reader{message.render(), 0};
    const std::string from = "<" + bareAddress(m_envelopeFrom) + ">";
    const std::string to = "<" + bareAddress(message.to) + ">";
    curl_slist *rcpt = curl_slist_append(nullptr, to.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // libcurl then raises no signals, which matters when several server threads send at once.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    if (!m_user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.c_str());
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    } else {
        // Without a user, STARTTLS is tried but plain delivery is still accepted.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    }
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK;
}

std::string SmtpMailer::describe() const
{
    // The URL may carry a user name; show only scheme and host part.
    std::string shown = m_url;
    if (const auto at = shown.find('@'); at != std::string::npos) {
        const auto scheme = shown.find("://");
        if (scheme != std::string::npos && scheme < at)
            shown = shown.substr(0, scheme + 3) + shown.substr(at + 1);
    }
    return "smtp " + shown;
}

} // namespace voxservice
