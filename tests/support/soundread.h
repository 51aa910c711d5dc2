#pragma once

#include <QFile>
#include <QString>

#include <sndfile.h>

#include <vector>

// A sound file read back with libsndfile: its container and its length,
// counted by decoding (compressed formats may not know it up front).
struct SoundRead
{
    bool ok = false;
    int major = 0; // SF_FORMAT_WAV, SF_FORMAT_MPEG, SF_FORMAT_OGG, ...
    double seconds = 0;
};

inline SoundRead readSound(const QString &path)
{
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return {};
    std::vector<float> buffer(4096 * size_t(info.channels));
    sf_count_t frames = 0;
    for (sf_count_t n; (n = sf_readf_float(f, buffer.data(), 4096)) > 0;)
        frames += n;
    sf_close(f);
    return {true, info.format & SF_FORMAT_TYPEMASK, double(frames) / info.samplerate};
}
