/*
 * Reads a speech request's SoundConfig JSON into a SoundConfig. parse walks every member of the
 * object and matches names regardless of ASCII case. It takes the three text settings as given and
 * reads the three numbers through readNumber, each against its own range. Unknown members are
 * ignored. Problems are only gathered during the walk and reported at the end, and a malformed
 * number takes precedence over one out of range.
 */
#include "soundconfig.h"

#include "resultcodes.h"
#include "signature.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace voxservice {

namespace {

enum class Read { Absent, Ok, Bad };

// Returns Absent for null or for a string that is empty or only spaces and tabs, which keeps the
// default. Returns Ok for a finite number, or for a string holding exactly one, such as " 1.5 ".
// Anything else is Bad, such as "1.5x", true or "inf".
Read readNumber(const nlohmann::json &value, double &out)
{
    if (value.is_number()) {
        out = value.get<double>();
        return std::isfinite(out) ? Read::Ok : Read::Bad;
    }
    if (!value.is_string())
        return value.is_null() ? Read::Absent : Read::Bad;
    std::string text = value.get<std::string>();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return Read::Absent;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const char *begin = text.data();
    // from_chars does not accept a leading '+', so it is skipped here: "+2" reads as 2.
    if (*begin == '+')
        ++begin;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v))
        return Read::Bad;
    out = v;
    return Read::Ok;
}

// A number member becomes its JSON text, so 1 becomes "1". Null, booleans, arrays and objects
// become empty.
std::string readText(const nlohmann::json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return value.dump();
    return {};
}

} // namespace

bool SoundConfig::parse(const std::string &json, SoundConfig &out, std::string &code)
{
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        code = codes::badSoundConfig;
        return false;
    }
    SoundConfig c;
    bool bad = false;
    bool outside = false;
    // Names are compared in lower case, so "Pitch" and "pitch" both set pitch. The one later in
    // the object's key order wins.
    for (const auto &[name, value] : doc.items()) {
        const std::string key = asciiLower(name);
        double *number = nullptr;
        double low = 0, high = 0;
        if (key == "voice_name")
            c.voiceName = readText(value);
        else if (key == "language")
            c.language = readText(value);
        else if (key == "voice_profiles")
            c.profile = readText(value);
        else if (key == "speakingrate")
            number = &c.speakingRate, low = 0.25, high = 4.0;
        else if (key == "pitch")
            number = &c.pitch, low = -20.0, high = 20.0;
        else if (key == "volumegaindb")
            number = &c.volumeGainDb, low = -96.0, high = 16.0;
        if (!number)
            continue;
        double v = 0;
        switch (readNumber(value, v)) {
        case Read::Absent: break;
        case Read::Bad: bad = true; break;
        case Read::Ok:
            // An out-of-range value leaves the default untouched. parse fails anyway, so out is
            // assigned only when every value was usable.
            if (v < low || v > high)
                outside = true;
            else
                *number = v;
            break;
        }
    }
    if (bad) {
        code = codes::badSoundConfig;
        return false;
    }
    if (outside) {
        code = codes::outOfRange;
        return false;
    }
    out = c;
    return true;
}

} // namespace voxservice
