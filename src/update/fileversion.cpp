/*
 * Reads the four-part file version of a program file. On Windows it comes from the fixed file info
 * of the version resource; elsewhere the file is opened as ELF, the version note section is found
 * by name and its notes are walked. ElfReader checks the identification and header, finds the
 * section header table and its string table, and returns a named section's bytes. fromElfFile then
 * scans those notes and formats the first matching one's four 16-bit numbers with joined. Every
 * failure along the way gives an empty string.
 */
#include "update/fileversion.h"

#include "update/versionnote.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <vector>
#else
#include <QByteArray>
#include <QFile>

#include <cstring>
#include <optional>
#endif

namespace {

QString joined(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}

#ifndef Q_OS_WIN

// Reads an ELF file without trusting it: every offset and size is checked
// against what was actually read, so a short or damaged file gives no version
// instead of a crash.
class ElfReader
{
public:
    explicit ElfReader(const QString &path)
        : m_file(path)
    {
    }

    // The contents of the section with that name, or nothing.
    std::optional<QByteArray> section(const char *wanted)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray ident = readAt(0, 16);
        if (ident.size() != 16 || !ident.startsWith("\177ELF"))
            return std::nullopt;
        // Byte 4 of the identification is the class (2 for 64-bit) and byte 5 the data encoding (2
        // for big-endian); any value other than 1 or 2 in either is refused.
        m_64 = ident[4] == 2;
        m_bigEndian = ident[5] == 2;
        if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2))
            return std::nullopt;

        const QByteArray header = readAt(0, m_64 ? 64 : 52);
        if (header.size() != (m_64 ? 64 : 52))
            return std::nullopt;
        // The section header table's offset, entry size, count and string-table index sit at
        // different offsets in the 32- and 64-bit header layouts.
        const quint64 shoff = m_64 ? word(header, 0x28, 8) : word(header, 0x20, 4);
        const quint64 shentsize = word(header, m_64 ? 0x3a : 0x2e, 2);
        quint64 shnum = word(header, m_64 ? 0x3c : 0x30, 2);
        quint64 shstrndx = word(header, m_64 ? 0x3e : 0x32, 2);
        // A file with no section table, or with entries too small to hold the standard fields for
        // its class, gives nothing.
        if (shoff == 0 || shentsize < (m_64 ? 64u : 40u))
            return std::nullopt;

        const QByteArray first = readAt(shoff, shentsize);
        if (quint64(first.size()) != shentsize)
            return std::nullopt;
        // Large files keep the real counts in the first section header.
        if (shnum == 0)
            shnum = sectionSize(first);
        if (shstrndx == 0xffff)
            shstrndx = word(first, m_64 ? 40 : 24, 4);
        // The cap on the count keeps shnum * shentsize bounded before it is used as a read size,
        // and the string-table index must name an existing entry.
        if (shnum == 0 || shnum > 65536 || shstrndx >= shnum)
            return std::nullopt;

        const QByteArray headers = readAt(shoff, shnum * shentsize);
        if (quint64(headers.size()) != shnum * shentsize)
            return std::nullopt;
        const auto entry = [&](quint64 i) { return headers.mid(qsizetype(i * shentsize), qsizetype(shentsize)); };
        const QByteArray names = contents(entry(shstrndx));
        const std::size_t wantedSize = std::strlen(wanted);
        // Entry 0 is the reserved null section, so the search starts at 1.
        for (quint64 i = 1; i < shnum; ++i) {
            const QByteArray h = entry(i);
            const quint64 name = word(h, 0, 4);
            // The name and its terminating zero must lie inside the string table. memcmp then
            // compares that zero too, so a longer name with the same start does not match.
            if (name + wantedSize >= quint64(names.size()))
                continue;
            if (std::memcmp(names.constData() + name, wanted, wantedSize + 1) == 0)
                return contents(h);
        }
        return std::nullopt;
    }

    // An unsigned number of the file's byte order.
    quint64 word(const QByteArray &bytes, qsizetype at, int size) const
    {
        // An out-of-range read gives 0, which the callers' checks treat as absent. The bytes 01 02
        // read with size 2 give 0x0102 (258) in a big-endian file and 0x0201 (513) in a
        // little-endian one.
        if (at < 0 || at + size > bytes.size())
            return 0;
        quint64 value = 0;
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (m_bigEndian ? size - 1 - i : i);
            value |= quint64(uchar(bytes[at + i])) << shift;
        }
        return value;
    }

private:
    quint64 sectionSize(const QByteArray &h) const { return m_64 ? word(h, 32, 8) : word(h, 20, 4); }

    QByteArray contents(const QByteArray &h)
    {
        constexpr quint64 sectionLimit = 1 << 20; // names and notes are small
        constexpr quint32 noBits = 8;             // SHT_NOBITS: no bytes in the file
        // A section of type SHT_NOBITS gives an empty array, and so does one above the 1 MiB limit
        // or one cut short by the end of the file.
        if (word(h, 4, 4) == noBits)
            return {};
        const quint64 offset = m_64 ? word(h, 24, 8) : word(h, 16, 4);
        const quint64 size = sectionSize(h);
        if (size > sectionLimit)
            return {};
        const QByteArray bytes = readAt(offset, size);
        return quint64(bytes.size()) == size ? bytes : QByteArray();
    }

    QByteArray readAt(quint64 offset, quint64 size)
    {
        // The size is compared with the room left after offset rather than added to it, so large
        // values cannot wrap. For example, a 100-byte file read at offset 90 for 20 bytes gives
        // nothing.
        if (offset > quint64(m_file.size()) || size > quint64(m_file.size()) - offset || !m_file.seek(qint64(offset)))
            return {};
        return m_file.read(qint64(size));
    }

    QFile m_file;
    bool m_64 = false;
    bool m_bigEndian = false;
};

QString fromElfFile(const QString &path)
{
    ElfReader elf(path);
    const std::optional<QByteArray> notes = elf.section(versionnote::sectionName);
    if (!notes)
        return {};
    // A note: name size, descriptor size, type, then name and descriptor, each
    // padded to four bytes.
    const auto padded = [](quint64 n) { return (n + 3) & ~quint64(3); };
    qsizetype at = 0;
    while (at + 12 <= notes->size()) {
        const quint64 namesz = elf.word(*notes, at, 4);
        const quint64 descsz = elf.word(*notes, at + 4, 4);
        const quint64 type = elf.word(*notes, at + 8, 4);
        const quint64 nameAt = quint64(at) + 12;
        // The program's note name is 11 bytes, padded to 12, so its descriptor starts 24 bytes
        // after the note and the next note starts 8 bytes after that.
        const quint64 descAt = nameAt + padded(namesz);
        // Checking each size alone first keeps the sums from wrapping before they are compared
        // with the section size.
        if (namesz > quint64(notes->size()) || descsz > quint64(notes->size()) ||
            descAt + descsz > quint64(notes->size()))
            return {};
        // A note counts only if its type, name size, descriptor size and name bytes all match; any
        // other note is stepped over.
        if (type == versionnote::noteType && namesz == sizeof versionnote::noteName &&
            descsz == versionnote::descriptorSize &&
            std::memcmp(notes->constData() + nameAt, versionnote::noteName, namesz) == 0) {
            // The four 16-bit numbers are read in the file's own byte order.
            const auto number = [&](int i) { return unsigned(elf.word(*notes, qsizetype(descAt) + 2 * i, 2)); };
            return joined(number(0), number(1), number(2), number(3));
        }
        at = qsizetype(descAt + padded(descsz));
    }
    return {};
}

#endif

} // namespace

QString getfileversion(const QString &path)
{
#ifdef Q_OS_WIN
    const std::wstring file = path.toStdWString();
    DWORD handle = 0;
    // A size of 0 means the file has no version resource or cannot be read.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0)
        return {};
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data()))
        return {};
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    // The root block "\\" yields the VS_FIXEDFILEINFO; a missing or shorter block is refused.
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return {};
    return joined(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                  LOWORD(info->dwFileVersionLS));
#else
    return fromElfFile(path);
#endif
}
