/*
 * Maps the three served document names and the voice table onto byte arrays built into the
 * program. It returns views of them without copying.
 */
#include "referencedocuments.h"

#include "referencedata.h"

namespace voxservice {

namespace {

std::string_view view(const unsigned char *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

} // namespace

// Names compare exactly, case included; anything else, such as a name with a directory part, gives
// nullopt.
std::optional<std::string_view> ReferenceDocuments::document(std::string_view name)
{
    using namespace embedded;
    if (name == "versionss")
        return view(versionss, versionss_size);
    if (name == "googleLanguageListEnglish.txt")
        return view(languageList, languageList_size);
    if (name == "googleSoundList.txt")
        return view(soundList, soundList_size);
    return std::nullopt;
}

std::string_view ReferenceDocuments::engineVoices()
{
    return view(embedded::engineVoices, embedded::engineVoices_size);
}

} // namespace voxservice
