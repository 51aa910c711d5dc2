/*
 * Renders a MailMessage as Internet message text. It writes fixed headers with a random Message-ID
 * and the current UTC date, then an empty line, then the body with CR LF line ends.
 */
#include "mailer.h"

#include <sodium.h>

#include <chrono>
#include <ctime>

namespace voxservice {

namespace {

// Drops every CR and turns each LF into CR LF, so bodies with either line ending come out the
// same. A final CR LF is added when missing, so "a\nb" becomes "a\r\nb\r\n".
std::string crlf(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 20);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n')
            out.append("\r\n");
        else
            out.push_back(c);
    }
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)
        out.append("\r\n");
    return out;
}

// gmtime_r breaks the time down in UTC, which is why the offset is written as a fixed +0000.
std::string rfc5322Date()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

} // namespace

std::string MailMessage::render() const
{
    // Twelve random bytes give 24 hex digits; hex has one more byte for the NUL that
    // sodium_bin2hex writes.
    unsigned char id[12];
    randombytes_buf(id, sizeof id);
    char hex[sizeof id * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, id, sizeof id);

    std::string out;
    out += "From: " + from + "\r\n";
    out += "To: " + to + "\r\n";
    out += "Subject: " + subject + "\r\n";
    out += "Date: " + rfc5322Date() + "\r\n";
    out += std::string("Message-ID: <") + hex + "@voxtrellis-service>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n";
    out += "\r\n";
    out += crlf(body);
    return out;
}

} // namespace voxservice
