/*
 * Bridges libsndfile to in-memory byte strings. A MemoryFile and its five callbacks stand in for a
 * file, sharing only the buffer and a position. encodeMp3 writes mono samples through them as
 * constant-bit-rate MP3. probeAudio opens existing bytes through them, reads the format and counts
 * frames by decoding the whole file.
 */
#include "mp3codec.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace voxservice {

namespace {

// A growing or read-only byte buffer behind libsndfile's virtual I/O.
struct MemoryFile
{
    std::string data;
    sf_count_t pos = 0;
};

sf_count_t memLength(void *user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile *>(user)->data.size());
}

// SEEK_SET takes the default base of 0. With 100 bytes, SEEK_END with offset -10 gives 90, while
// offset -200 returns -1 and leaves pos unchanged. Seeking past the end is allowed.
sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    sf_count_t base = 0;
    switch (whence) {
    case SEEK_CUR: base = m->pos; break;
    case SEEK_END: base = static_cast<sf_count_t>(m->data.size()); break;
    default: break;
    }
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    m->pos = target;
    return m->pos;
}

// Copies at most what remains: with 100 bytes, pos 90 and count 32, it copies 10 bytes and leaves
// pos at 100.
sf_count_t memRead(void *ptr, sf_count_t count, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->data.size());
    if (m->pos >= size || count <= 0)
        return 0;
    const sf_count_t n = std::min(count, size - m->pos);
    std::memcpy(ptr, m->data.data() + m->pos, static_cast<std::size_t>(n));
    m->pos += n;
    return n;
}

// A write may start past the end after a seek. resize zero-fills the gap before the copy, so the
// buffer grows like a sparse file.
sf_count_t memWrite(const void *ptr, sf_count_t count, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    const auto end = static_cast<std::size_t>(m->pos + count);
    if (end > m->data.size())
        m->data.resize(end);
    std::memcpy(m->data.data() + m->pos, ptr, static_cast<std::size_t>(count));
    m->pos += count;
    return count;
}

sf_count_t memTell(void *user)
{
    return static_cast<MemoryFile *>(user)->pos;
}

SF_VIRTUAL_IO memoryIo()
{
    return SF_VIRTUAL_IO{memLength, memSeek, memRead, memWrite, memTell};
}

} // namespace

std::string encodeMp3(const PcmAudio &pcm)
{
    // A rate of zero or below is refused with the same empty result as any other failure.
    if (pcm.sampleRate <= 0)
        return {};
    MemoryFile file;
    // This is only a starting capacity; memWrite grows the buffer as far as the encoder needs.
    file.data.reserve(pcm.samples.size() / 4 + 4096);
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    info.samplerate = pcm.sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE *sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return {};
    // Constant bit rate keeps the file's length readable by every player; speech at
    // 22 kHz mono needs no more than a modest rate.
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(sf, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    double level = 0.75;
    sf_command(sf, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    const auto frames = static_cast<sf_count_t>(pcm.samples.size());
    // With no samples nothing is written, and written still equals frames, so the result depends
    // only on sf_close.
    const sf_count_t written = frames ? sf_write_short(sf, pcm.samples.data(), frames) : 0;
    const bool ok = written == frames;
    // sf_close flushes the encoder's last frames, so a failed close discards the result too.
    if (sf_close(sf) != 0 || !ok)
        return {};
    return std::move(file.data);
}

AudioInfo probeAudio(const std::string &bytes)
{
    AudioInfo result;
    // The buffer is a copy of bytes, because the callbacks work on a mutable MemoryFile.
    MemoryFile file{bytes, 0};
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    SNDFILE *sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf)
        return result;
    result.sampleRate = info.samplerate;
    result.channels = info.channels;
    result.format = info.format;
    // Holds 4096 frames of every channel. max(1, ...) keeps the buffer non-empty when channels
    // reads as 0.
    std::vector<short> buffer(4096 * static_cast<std::size_t>(std::max(1, info.channels)));
    sf_count_t n;
    // The loop stops at the first read that returns zero or less; frames counts what was decoded
    // up to there.
    while ((n = sf_readf_short(sf, buffer.data(), 4096)) > 0)
        result.frames += n;
    sf_close(sf);
    result.ok = true;
    return result;
}

} // namespace voxservice
