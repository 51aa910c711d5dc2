/*
 * Wraps the process-wide espeak-ng library behind SpeechEngine. The first constructor starts the
 * library once in synchronous mode and installs two callbacks. onSamples appends each block of
 * samples to the Collector passed as user data of the current synth call. onUri refuses audio
 * sources. synthesize holds engineMutex from choosing the voice until the synth call returns,
 * because voice, parameters and callbacks are global to the library; the voice-name cache is read
 * and filled under the same lock. applyGainDb works on finished samples and takes no lock.
 */
#include "speechengine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace voxservice {

namespace {

std::mutex engineMutex; // the library's global state: one caller at a time
std::once_flag engineOnce;
int engineRate = 0;
std::atomic<long> refusedSources{0};
std::map<std::string, std::string> voiceByLanguage; // guarded by engineMutex

// The engine selects by name a voice file, not a language: find the voice
// that speaks the language best (lowest priority number) and use its name.
std::string voiceNameForLanguage(const std::string &language)
{
    // Results are cached per language, empty ones included, so a language with no voice is
    // searched only once and afterwards fails at once.
    if (const auto it = voiceByLanguage.find(language); it != voiceByLanguage.end())
        return it->second;
    std::string best;
    int bestPriority = 1000;
    for (const espeak_VOICE **v = espeak_ListVoices(nullptr); v && *v; ++v) {
        const char *p = (*v)->languages;
        while (p && *p) {
            // Each entry of a voice's language list is one priority byte followed by a
            // zero-terminated name, and a zero priority byte ends the list. The name must match
            // the whole request, so "en" does not match "en-gb".
            const int priority = static_cast<unsigned char>(*p++);
            const std::string lang = p;
            p += lang.size() + 1;
            if (lang == language && priority < bestPriority) {
                bestPriority = priority;
                best = (*v)->name;
            }
        }
    }
    voiceByLanguage.emplace(language, best);
    return best;
}

struct Collector
{
    std::vector<std::int16_t> *samples;
    std::size_t limit;
    bool overflow = false;
};

int onSamples(short *wav, int count, espeak_EVENT *events)
{
    if (!events || !events->user_data)
        return 0;
    auto *c = static_cast<Collector *>(events->user_data);
    if (wav && count > 0) {
        // Once the next block would pass the limit, none of it is kept and the synthesis is cut
        // off.
        if (c->samples->size() + static_cast<std::size_t>(count) > c->limit) {
            c->overflow = true;
            return 1; // stop the synthesis
        }
        c->samples->insert(c->samples->end(), wav, wav + count);
    }
    return 0;
}

// Refuse every <audio> source: the engine must never load a file or start a
// converter for it. 1 tells the engine to speak the element's content instead.
int onUri(int, const char *, const char *)
{
    refusedSources.fetch_add(1);
    return 1;
}

} // namespace

SpeechEngine::SpeechEngine()
{
    // call_once covers failure too: a failed start is never retried, and because engineRate stays
    // at or below zero, every later constructor throws as well.
    std::call_once(engineOnce, [] {
        std::lock_guard lock(engineMutex);
        engineRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (engineRate > 0) {
            espeak_SetSynthCallback(onSamples);
            espeak_SetUriCallback(onUri);
        }
    });
    if (engineRate <= 0)
        throw std::runtime_error("the speech engine (espeak-ng) cannot start");
    m_sampleRate = engineRate;
}

long SpeechEngine::refusedAudioSources()
{
    return refusedSources.load();
}

int SpeechEngine::rateToEngine(double speakingRate)
{
    // Logarithmic, so that 0.25 (80 wpm), 1 (175 wpm, the engine's normal) and
    // 4 (450 wpm) meet the engine's minimum, normal and maximum.
    const double r = std::clamp(speakingRate, 0.25, 4.0);
    // x is the base-4 logarithm of the rate, so halving and doubling are symmetric. A rate of 2
    // gives x 0.5, and 175 + 0.5 × (450 − 175) = 312.5 rounds to 313. A rate of 0.5 gives 175 −
    // 0.5 × (175 − 80) = 127.5, which rounds to 128.
    const double x = std::log(r) / std::log(4.0); // -1 .. 1
    const double wpm = x < 0 ? espeakRATE_NORMAL + x * (espeakRATE_NORMAL - espeakRATE_MINIMUM)
                             : espeakRATE_NORMAL + x * (espeakRATE_MAXIMUM - espeakRATE_NORMAL);
    return static_cast<int>(std::lround(wpm));
}

int SpeechEngine::pitchToEngine(double semitones)
{
    const double st = std::clamp(semitones, -20.0, 20.0);
    // Linear at 2.5 units per semitone around 50: −20 gives 0, 20 gives 100, and 3 gives 57.5,
    // rounded to 58.
    return static_cast<int>(std::lround(50.0 + st * 2.5));
}

SpeechEngine::Status SpeechEngine::synthesize(const std::string &text, const Settings &settings, PcmAudio &pcm,
                                              double maxSeconds)
{
    pcm.samples.clear();
    pcm.sampleRate = m_sampleRate;
    // The limit counts samples: maxSeconds times the rate, so 10 s at 22050 Hz gives 220500. A
    // negative maxSeconds gives 0, and then any sound at all is too long.
    Collector collector{&pcm.samples, static_cast<std::size_t>(std::max(0.0, maxSeconds) * m_sampleRate)};

    std::lock_guard lock(engineMutex);
    const auto plus = settings.voice.find('+');
    // The text before '+' is the language, and the rest is the variant with its '+'. "en-gb+f1"
    // picks the best voice for "en-gb" and sets it as that voice's name plus "+f1".
    const std::string name = voiceNameForLanguage(settings.voice.substr(0, plus));
    if (name.empty())
        return Status::Failed;
    const std::string variant = plus == std::string::npos ? std::string() : settings.voice.substr(plus);
    if (espeak_SetVoiceByName((name + variant).c_str()) != EE_OK)
        return Status::Failed;
    espeak_SetParameter(espeakRATE, rateToEngine(settings.speakingRate), 0);
    espeak_SetParameter(espeakPITCH, pitchToEngine(settings.pitch), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    unsigned int flags = espeakCHARS_UTF8;
    if (settings.ssml)
        flags |= espeakSSML;
    // The size passed includes the terminating zero. The collector's address reaches onSamples as
    // the events' user data.
    const espeak_ERROR rc =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, &collector);
    // This is checked before rc, so a synthesis stopped by onSamples reports TooLong whatever the
    // engine returned.
    if (collector.overflow)
        return Status::TooLong;
    if (rc != EE_OK)
        return Status::Failed;
    return Status::Ok;
}

void applyGainDb(std::vector<std::int16_t> &samples, double gainDb)
{
    if (gainDb == 0.0)
        return;
    // Converts dB to an amplitude factor. +6 dB gives about 1.995, so a sample of 20000 becomes
    // 39905 and is clamped to 32767. −96 dB keeps about 1.6e-5 of the level.
    const double factor = std::pow(10.0, gainDb / 20.0);
    for (auto &s : samples) {
        const double v = std::round(s * factor);
        s = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
}

} // namespace voxservice
