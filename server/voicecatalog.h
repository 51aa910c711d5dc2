#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace voxservice {

// Maps the service's voice names onto engine voices. A name is
// "<lang>-<REGION>-Standard-<letter>"; the code before "-Standard-" picks the
// engine language (from the "code<TAB>engine tag" table), the letter a variant
// of the voice's sex: A and C female, B and D male.
class VoiceCatalog
{
public:
    // The table text: one "code<TAB>engine language tag" per line.
    explicit VoiceCatalog(std::string_view table);

    // "en-us+f1" for "en-US-Standard-A"; nullopt for a name that maps to nothing.
    std::optional<std::string> engineVoice(std::string_view voiceName) const;

    std::size_t size() const { return m_tags.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_tags;
};

} // namespace voxservice
