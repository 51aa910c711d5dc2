#pragma once

#include <optional>
#include <string_view>

namespace voxservice {

// The documents served under /datadocuments/ and the engine voice table, built
// into the program from the repository's reference lists.
class ReferenceDocuments
{
public:
    // "versionss", "googleLanguageListEnglish.txt" or "googleSoundList.txt";
    // nullopt for any other name.
    static std::optional<std::string_view> document(std::string_view name);
    // "code<TAB>engine language tag" lines.
    static std::string_view engineVoices();
};

} // namespace voxservice
