// Writes the reference lists of languages and voices from the voices that the
// installed espeak-ng can speak, so that the desktop program's template
// database and the companion service offer the same voices.
//
//   genlists <output folder>
//
// Writes googleLanguageListEnglish.txt ("<name>\t<code>"), googleSoundList.txt
// ("<voice name> <code> <FEMALE|MALE> 22050") and enginevoices.tsv
// ("<code>\t<espeak language tag>"). A code is "<lang>-<REGION>"; each language
// gets four voices "<code>-Standard-A".."-D": A and C female, B and D male.

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Language {
    std::string name;
    std::string code;
    std::string tag;
};

bool allLetters(const std::string &s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::string upper(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "en-us" -> "en-US", "de" -> "de-DE"; tags with scripts, numbers or private
// parts are left out, so every code has exactly two hyphen-separated parts.
std::string codeForTag(const std::string &tag)
{
    const auto dash = tag.find('-');
    const std::string lang = tag.substr(0, dash);
    if (lang.size() < 2 || lang.size() > 3 || !allLetters(lang))
        return {};
    if (dash == std::string::npos)
        return lang + "-" + upper(lang);
    const std::string region = tag.substr(dash + 1);
    if (region.size() != 2 || !allLetters(region))
        return {};
    return lang + "-" + upper(region);
}

std::string displayName(std::string name)
{
    std::replace(name.begin(), name.end(), '_', ' ');
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: genlists <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0) {
        std::fprintf(stderr, "espeak-ng could not be initialised\n");
        return 1;
    }

    std::map<std::string, Language> byCode;
    std::map<std::string, std::string> codeByName;
    for (const espeak_VOICE **v = espeak_ListVoices(nullptr); v && *v; ++v) {
        const espeak_VOICE *voice = *v;
        if (!voice->languages || !voice->name || !voice->identifier)
            continue;
        const std::string identifier = voice->identifier;
        if (identifier.rfind("mb/", 0) == 0 || identifier.rfind("!v/", 0) == 0)
            continue;
        // languages: a priority byte, then the tag, repeated; the first tag is the voice's own.
        const std::string tag = voice->languages + 1;
        const std::string code = codeForTag(tag);
        const std::string name = displayName(voice->name);
        if (code.empty() || name.empty() || byCode.count(code) || codeByName.count(name))
            continue;
        byCode[code] = {name, code, tag};
        codeByName[name] = code;
    }

    std::ofstream languages(out + "/googleLanguageListEnglish.txt", std::ios::binary);
    for (const auto &[name, code] : codeByName) // sorted by name, as people look for them
        languages << name << '\t' << code << '\n';

    std::ofstream voices(out + "/googleSoundList.txt", std::ios::binary);
    std::ofstream engine(out + "/enginevoices.tsv", std::ios::binary);
    const char *const sexes[] = {"FEMALE", "MALE", "FEMALE", "MALE"};
    for (const auto &[code, language] : byCode) {
        for (int i = 0; i < 4; ++i)
            voices << code << "-Standard-" << char('A' + i) << ' ' << code << ' ' << sexes[i] << " 22050\n";
        engine << code << '\t' << language.tag << '\n';
    }
    espeak_Terminate();
    if (!languages || !voices || !engine) {
        std::fprintf(stderr, "could not write the lists into %s\n", out.c_str());
        return 1;
    }
    std::printf("%zu languages, %zu voices\n", byCode.size(), byCode.size() * 4);
    return 0;
}
