// The program's own version, read back from program files: the real program,
// files made by the binutils and ELF files laid out here, and files that carry
// no version or are damaged.

#include "update/fileversion.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a byte string in which each integer is written in one fixed byte order.
class Bytes
{
public:
    explicit Bytes(bool bigEndian)
        : m_big(bigEndian)
    {
    }
    // Writes the low size bytes of value. For example, put(0x0102, 2) gives 01 02 in big-endian
    // order and 02 01 in little-endian order.
    Bytes &put(quint64 value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_data += char((value >> (8 * (m_big ? size - 1 - i : i))) & 0xff);
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        m_data += bytes;
        return *this;
    }
    // Pads with zero bytes up to a multiple of n, and adds nothing when the data is already
    // aligned.
    Bytes &align(int n)
    {
        while (m_data.size() % n)
            m_data += '\0';
        return *this;
    }
    QByteArray data() const { return m_data; }

private:
    bool m_big;
    QByteArray m_data;
};

// Builds an ELF note record: name size (counting its closing zero), descriptor size, type, then
// the name and the descriptor, each padded to 4 bytes.
QByteArray note(bool big, const QByteArray &name, quint32 type, const QByteArray &desc)
{
    Bytes b(big);
    b.put(quint64(name.size()) + 1, 4).put(quint64(desc.size()), 4).put(type, 4);
    // With a 10-character name, namesz is 11 and the padded name takes 12 bytes. A 12-byte header
    // plus that name plus an 8-byte descriptor makes a 32-byte note.
    b.raw(name + '\0').align(4).raw(desc).align(4);
    return b.data();
}

// Each number is written as 16 bits, so four numbers give 8 bytes in the file's byte order.
QByteArray versionDesc(bool big, std::initializer_list<quint16> numbers)
{
    Bytes b(big);
    for (quint16 n : numbers)
        b.put(n, 2);
    return b.data();
}

// An ELF file of the given class and byte order with a string table and one
// more section holding the given bytes.
QByteArray elfFile(bool is64, bool big, const QByteArray &sectionName, const QByteArray &contents)
{
    // The string table starts with an empty name, so ".shstrtab" sits at offset 1 and the extra
    // section's name at offset 11 (1 + 9 + 1). These are the name offsets used by header() below.
    const QByteArray names = QByteArray("\0.shstrtab\0", 11) + sectionName + '\0';
    // ELF header size and section header entry size: 52 and 40 bytes for 32-bit files, 64 and 64
    // for 64-bit files.
    const int ehsize = is64 ? 64 : 52, shentsize = is64 ? 64 : 40;
    const int namesAt = ehsize;
    // In a 64-bit file with a 24-character section name, the names take 36 bytes from offset 64,
    // so contentsAt is 100. A 32-byte note ends at 132, and rounding up to 8 puts headersAt at
    // 136.
    const int contentsAt = (namesAt + int(names.size()) + 3) / 4 * 4;
    const int headersAt = (contentsAt + int(contents.size()) + 7) / 8 * 8;
    const int addr = is64 ? 8 : 4;

    Bytes b(big);
    // The identification bytes: magic, class (1 is 32-bit, 2 is 64-bit), byte order (1 is
    // little-endian, 2 is big-endian) and version 1, padded with zeros to 16 bytes.
    b.raw(QByteArray("\177ELF", 4)).put(is64 ? 2 : 1, 1).put(big ? 2 : 1, 1).put(1, 1).align(16);
    // Type 2 (executable), machine 0 and version 1, with no entry point and no program headers;
    // the section header table starts at headersAt.
    b.put(2, 2).put(0, 2).put(1, 4).put(0, addr).put(0, addr).put(headersAt, addr);
    // Flags, header size, zero program header size and count, section header size, 3 sections, and
    // index 1 for the section that holds the names.
    b.put(0, 4).put(ehsize, 2).put(0, 2).put(0, 2).put(shentsize, 2).put(3, 2).put(1, 2);
    // These align calls repeat the rounding used for contentsAt and headersAt, so the data lands
    // at the offsets written into the headers.
    b.raw(names).align(4).raw(contents).align(8);
    // Writes one section header: name offset, type, flags, address, offset, size, link, info,
    // alignment 1 and entry size. Flags, address, offset, size, alignment and entry size are 8
    // bytes wide in 64-bit files and 4 bytes in 32-bit files.
    auto header = [&](quint32 name, quint32 type, quint64 offset, quint64 size) {
        b.put(name, 4).put(type, 4).put(0, addr).put(0, addr).put(offset, addr).put(size, addr);
        b.put(0, 4).put(0, 4).put(1, addr).put(0, addr);
    };
    // Index 0 is the required null section.
    header(0, 0, 0, 0);
    header(1, 3, namesAt, names.size());
    // Type 7 marks a note section, and its name is at offset 11 in the string table.
    header(11, 7, contentsAt, contents.size());
    return b.data();
}

struct ElfCase
{
    const char *what;
    bool is64, big;
    const char *section;
    // Builds the section bytes for the case's byte order. expected is empty when no version should
    // be found.
    QByteArray (*contents)(bool big);
    const char *expected;
};

class ElfFiles : public ::testing::TestWithParam<ElfCase>
{
};

} // namespace

TEST(FileVersion, TheProgramCarriesTheBuildVersion)
{
    const QString program = qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN");
    ASSERT_FALSE(program.isEmpty());
    QStringList expected = QStringLiteral(VOXTRELLIS_VERSION).split('.');
    while (expected.size() < 4)
        expected << "0";
    EXPECT_EQ(getfileversion(program), expected.join('.'));
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(getfileversion(program)).hasMatch());
}

TEST(FileVersion, FilesWithoutTheNoteHaveNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("text");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[appversion]:1.0.0.0\n");
    f.close();
    // Opening for writing creates the file with zero length.
    QFile(dir.filePath("empty")).open(QIODevice::WriteOnly);

    EXPECT_EQ(getfileversion("/bin/true"), "");
    // This test is linked from the same libraries but is not the program.
    EXPECT_EQ(getfileversion("/proc/self/exe"), "");
    EXPECT_EQ(getfileversion(dir.filePath("missing")), "");
    EXPECT_EQ(getfileversion(dir.filePath("empty")), "");
    EXPECT_EQ(getfileversion(text), "");
    // A directory path, not a file.
    EXPECT_EQ(getfileversion(dir.path()), "");
}

TEST(FileVersion, ATruncatedProgramFileHasNone)
{
    QFile program(qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    ASSERT_GT(bytes.size(), 4096);
    QTemporaryDir dir;
    // The cuts fall inside the identification bytes (4), one byte short of a 64-byte header (63),
    // right at the end of that header (64), at half the file, and one byte before the end. Each
    // one must yield no version.
    for (const qsizetype length : {qsizetype(4), qsizetype(63), qsizetype(64), bytes.size() / 2, bytes.size() - 1}) {
        QFile cut(dir.filePath("cut"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(bytes.left(length));
        cut.close();
        EXPECT_EQ(getfileversion(cut.fileName()), "") << length;
    }
}

TEST(FileVersion, ANoteAddedByTheBinutilsIsRead)
{
    const QString objcopy = QStandardPaths::findExecutable("objcopy");
    // objcopy missing skips the test instead of failing it.
    if (objcopy.isEmpty())
        GTEST_SKIP() << "objcopy is not installed";
    QTemporaryDir dir;
    QFile noteFile(dir.filePath("note.bin"));
    ASSERT_TRUE(noteFile.open(QIODevice::WriteOnly));
    noteFile.write(note(false, "Voxtrellis", 1, versionDesc(false, {2, 5, 17, 300})));
    noteFile.close();
    const QString output = dir.filePath("true-with-version");
    const int rc = QProcess::execute(
        objcopy, {"--add-section", ".note.voxtrellis.version=" + noteFile.fileName(), "/bin/true", output});
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(getfileversion(output), "2.5.17.300");
}

TEST_P(ElfFiles, VersionFromTheNamedSection)
{
    const ElfCase &c = GetParam();
    QTemporaryDir dir;
    QFile file(dir.filePath("elf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(elfFile(c.is64, c.big, c.section, c.contents(c.big)));
    file.close();
    EXPECT_EQ(getfileversion(file.fileName()), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ElfFiles,
    ::testing::Values(ElfCase{"elf64_little", true, false, ".note.voxtrellis.version",
                              [](bool big) {
                                  return note(big, "Voxtrellis", 1, versionDesc(big, {1, 2, 3, 4}));
                              },
                              "1.2.3.4"},
                      ElfCase{"elf32_big", false, true, ".note.voxtrellis.version",
                              [](bool big) {
                                  // 65535 is the largest 16-bit value, so it must be read as
                                  // unsigned to print this way.
                                  return note(big, "Voxtrellis", 1, versionDesc(big, {65535, 0, 10, 7}));
                              },
                              "65535.0.10.7"},
                      ElfCase{"after_another_note", true, false, ".note.voxtrellis.version",
                              [](bool big) {
                                  // A 20-byte type-3 note comes first, so the reader has to step
                                  // over it using its padded sizes to reach the second note.
                                  return note(big, "GNU", 3, QByteArray(20, 'x')) +
                                         note(big, "Voxtrellis", 1, versionDesc(big, {3, 1, 4, 1}));
                              },
                              "3.1.4.1"},
                      ElfCase{"other_section_name", true, false, ".note.voxtrellis.other",
                              [](bool big) {
                                  return note(big, "Voxtrellis", 1, versionDesc(big, {1, 2, 3, 4}));
                              },
                              ""},
                      ElfCase{"other_note_name", true, false, ".note.voxtrellis.version",
                              [](bool big) {
                                  // The note name differs by one letter, so the note does not
                                  // count.
                                  return note(big, "Voxtrellix", 1, versionDesc(big, {1, 2, 3, 4}));
                              },
                              ""},
                      ElfCase{"descriptor_past_the_section", true, false, ".note.voxtrellis.version",
                              [](bool big) {
                                  // The full note is 32 bytes. Keeping 28 leaves only 4 of the 8
                                  // descriptor bytes, while the descriptor size field still says
                                  // 8.
                                  return note(big, "Voxtrellis", 1, versionDesc(big, {1, 2, 3, 4})).left(28);
                              },
                              ""},
                      ElfCase{"empty_section", false, false, ".note.voxtrellis.version",
                              [](bool) { return QByteArray(); }, ""}),
    [](const auto &info) { return std::string(info.param.what); });
