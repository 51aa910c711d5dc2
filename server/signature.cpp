/*
 * Holds the request signing shared with the desktop program. md5hex maps UTF-8 text onto the byte
 * stream that program hashes and returns the MD5 as lower-case hex. requestSign builds the signed
 * text from the request fields. decodeOne is the one UTF-8 reader: md5hex uses it to count code
 * points and isValidUtf8 uses it to reject malformed input.
 */
#include "signature.h"

#include <openssl/evp.h>

#include <array>

namespace voxservice {

namespace {

// Length of the UTF-8 sequence starting at text[i] when it is well formed, else 0.
// Sets the code point.
std::size_t decodeOne(std::string_view text, std::size_t i, char32_t &cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; cp = b0 & 0x07; min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (a value below the smallest one for its length, such as C0 80 for
    // U+0000), values past U+10FFFF and UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::string md5hex(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t len = decodeOne(utf8, i, cp);
        if (len == 0) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        if (cp < 0x80)
            bytes.push_back(static_cast<char>(cp));
        else if (cp > 0xFFFF)
            bytes.append("??");
        else
            bytes.push_back('?');
        i += len;
    }

    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLen = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestLen, EVP_md5(), nullptr);

    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(digestLen * 2);
    for (unsigned int k = 0; k < digestLen; ++k) {
        out.push_back(hex[digest[k] >> 4]);
        out.push_back(hex[digest[k] & 0x0F]);
    }
    return out;
}

std::string requestSign(std::string_view email, std::string_view passwordDigest,
                        std::string_view timestamp, std::string_view token)
{
    std::string text;
    text.reserve(email.size() + passwordDigest.size() + timestamp.size() + token.size() + 2);
    // Only the email is followed by "||"; the other fields are joined directly. handleOperation
    // passes an empty token for every operation except speech.
    text.append(email).append("||").append(passwordDigest).append(timestamp).append(token);
    return md5hex(text);
}

std::int64_t stampFromUnixMs(std::int64_t unixMs)
{
    // 25569 days lie between 1899-12-30 and 1970-01-01.
    constexpr std::int64_t epochOffsetMs = 25569LL * 86400000LL;
    // The offset is 25569 × 86400000 = 2209161600000 ms. It is a plain shift, so the result keeps
    // whatever clock the input was in.
    return unixMs + epochOffsetMs;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = decodeOne(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace voxservice
