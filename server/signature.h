#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace voxservice {

// The program's text digest: it hashes UTF-16 code units, each one below 128 as
// its own byte and every other one as "?". Here the text arrives as UTF-8, so a
// code point below 128 counts as its byte, any other code point as one "?" per
// UTF-16 unit (two for code points above U+FFFF); a malformed byte counts as one
// "?". Returns 32 lower-case hexadecimal digits.
std::string md5hex(std::string_view utf8);

// The sign a request must carry: md5hex(email + "||" + digest + timestamp [+ token]).
std::string requestSign(std::string_view email, std::string_view passwordDigest,
                        std::string_view timestamp, std::string_view token = {});

// Milliseconds since 1899-12-30 00:00 of the clock given as Unix milliseconds;
// the program sends this count of its local wall-clock time.
std::int64_t stampFromUnixMs(std::int64_t unixMs);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view text);

// Lower-case copy for ASCII letters only; other bytes unchanged.
std::string asciiLower(std::string_view text);

} // namespace voxservice
