/*
 * Builds a lookup from a tab-separated text table of voice codes to engine language tags, then
 * turns service voice names into engine voice strings. The constructor parses the table once;
 * engineVoice only reads the resulting map, splitting a name at its last "-Standard-" and using
 * the code before it as the key and the single trailing letter as the variant.
 */
#include "voicecatalog.h"

namespace voxservice {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool safeTag(std::string_view tag)
{
    // Engine tags are language names such as "en-us" or "cmn"; nothing that
    // could reach outside the engine's voice folder.
    if (tag.empty())
        return false;
    for (const char c : tag)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

VoiceCatalog::VoiceCatalog(std::string_view table)
{
    while (!table.empty()) {
        const auto nl = table.find('\n');
        std::string_view line = table.substr(0, nl);
        // The last line may lack a line feed; npos empties the rest so the loop ends.
        table = nl == std::string_view::npos ? std::string_view() : table.substr(nl + 1);
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const std::string_view code = trimmed(line.substr(0, tab));
        std::string_view tag = trimmed(line.substr(tab + 1));
        // Only the second column is used; any further tab-separated columns are dropped.
        if (const auto more = tag.find('\t'); more != std::string_view::npos)
            tag = trimmed(tag.substr(0, more));
        // emplace keeps the first entry for a code, so a later duplicate line is ignored, and a
        // line with an unsafe tag is skipped rather than stored.
        if (!code.empty() && safeTag(tag))
            m_tags.emplace(std::string(code), std::string(tag));
    }
}

std::optional<std::string> VoiceCatalog::engineVoice(std::string_view voiceName) const
{
    static constexpr std::string_view type = "-Standard-";
    const auto at = voiceName.rfind(type);
    // The name must end in "-Standard-" plus exactly one character, with a non-empty code before
    // it: "en-US-Standard-A" gives at = 5 and 5 + 10 + 1 = 16, its length, while
    // "en-US-Standard-AB" and "-Standard-A" give nullopt.
    if (at == std::string_view::npos || at == 0 || at + type.size() + 1 != voiceName.size())
        return std::nullopt;
    const std::string_view code = voiceName.substr(0, at);
    const char letter = voiceName.back();
    const char *variant = nullptr;
    switch (letter) {
    case 'A': variant = "f1"; break;
    case 'B': variant = "m1"; break;
    case 'C': variant = "f2"; break;
    case 'D': variant = "m3"; break;
    default: return std::nullopt;
    }
    // The code must match the table's first column exactly, case included.
    const auto it = m_tags.find(code);
    if (it == m_tags.end())
        return std::nullopt;
    return it->second + "+" + variant;
}

} // namespace voxservice
