#pragma once

#include <array>
#include <cstdint>

// How the program file carries its own version on ELF systems: one note in a
// section of its own, named so that getfileversion finds it by name. The
// descriptor holds the four numbers as 16-bit values in the file's byte order,
// as a Windows version resource holds its fixed file version.
namespace versionnote {

inline constexpr char sectionName[] = ".note.voxtrellis.version";
inline constexpr char noteName[] = "Voxtrellis"; // with its terminating zero: 11 bytes
inline constexpr std::uint32_t noteType = 1;
inline constexpr std::uint32_t descriptorSize = 8;

// "1.2.3.4" -> {1, 2, 3, 4}; missing numbers count as 0. Parts above 65535 or
// other characters make it throw, which fails the build in a constant
// expression.
constexpr std::array<std::uint16_t, 4> parse(const char *text)
{
    std::array<std::uint16_t, 4> numbers{};
    std::uint32_t value = 0;
    std::size_t part = 0;
    bool digits = false;
    for (const char *p = text;; ++p) {
        if (*p >= '0' && *p <= '9') {
            value = value * 10 + std::uint32_t(*p - '0');
            if (value > 0xffff)
                throw "version number above 65535";
            digits = true;
        } else if (*p == '.' || *p == '\0') {
            if (!digits || part >= numbers.size())
                throw "not a version of up to four numbers";
            numbers[part++] = std::uint16_t(value);
            value = 0;
            digits = false;
            if (*p == '\0')
                return numbers;
        } else {
            throw "not a version of up to four numbers";
        }
    }
}

} // namespace versionnote
