// The program's version inside the program file, where getfileversion reads
// it back. Linked into the program only, so the other binaries of the project
// carry no version.
#include "update/versionnote.h"

namespace {

struct VersionNote
{
    std::uint32_t namesz;
    std::uint32_t descsz;
    std::uint32_t type;
    char name[12]; // noteName padded to a multiple of four
    std::uint16_t version[4];
};
static_assert(sizeof(VersionNote) == 12 + 12 + versionnote::descriptorSize);

constexpr auto numbers = versionnote::parse(VOXTRELLIS_VERSION);

// The section name must match versionnote::sectionName.
[[gnu::used, gnu::section(".note.voxtrellis.version"), gnu::aligned(4)]] const VersionNote versionNote = {
    sizeof versionnote::noteName,
    versionnote::descriptorSize,
    versionnote::noteType,
    "Voxtrellis",
    {numbers[0], numbers[1], numbers[2], numbers[3]}};

} // namespace
