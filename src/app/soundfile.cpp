/*
 * Decodes Base64 audio and writes it to a file whose extension decides the audio kind. The kind of
 * the decoded bytes is read from their first bytes. When it differs from the wanted kind,
 * libsndfile reads the bytes from a MemoryFile through the memoryIo callbacks, all samples are
 * gathered as interleaved floats, and they are written again into a second MemoryFile in the
 * wanted format. The final bytes reach disk through QSaveFile, so the target is replaced only when
 * commit succeeds.
 */
#include "app/soundfile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <sndfile.h>

#include <cstring>
#include <vector>

namespace {

// A growable memory file for libsndfile's virtual I/O.
struct MemoryFile {
    QByteArray data;
    // A seek may leave pos beyond the end of data. Reads there return nothing, and a write first
    // grows data up to the end of the write.
    sf_count_t pos = 0;
};

sf_count_t memLength(void *user) { return static_cast<MemoryFile *>(user)->data.size(); }

sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
    auto *f = static_cast<MemoryFile *>(user);
    // SEEK_SET and any other whence count from 0. For example, pos 10 with SEEK_CUR and offset -4
    // gives 6. A negative target is refused with -1 and pos stays where it was.
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->data.size() : 0;
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    f->pos = target;
    return f->pos;
}

sf_count_t memRead(void *ptr, sf_count_t count, void *user)
{
    auto *f = static_cast<MemoryFile *>(user);
    // This is clamped at 0 because pos may lie past the end. With 100 bytes, pos 90 and count 20,
    // n is 10 and pos ends at 100.
    const sf_count_t available = std::max<sf_count_t>(0, f->data.size() - f->pos);
    const sf_count_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(ptr, f->data.constData() + f->pos, size_t(n));
    f->pos += n;
    return n;
}

sf_count_t memWrite(const void *ptr, sf_count_t count, void *user)
{
    auto *f = static_cast<MemoryFile *>(user);
    const sf_count_t end = f->pos + count;
    // Writing past the end first resizes data to pos + count, so the memcpy below stays inside the
    // array.
    if (end > f->data.size())
        f->data.resize(end);
    std::memcpy(f->data.data() + f->pos, ptr, size_t(count));
    f->pos = end;
    return count;
}

sf_count_t memTell(void *user) { return static_cast<MemoryFile *>(user)->pos; }

SF_VIRTUAL_IO memoryIo = {memLength, memSeek, memRead, memWrite, memTell};

// Returns the libsndfile format word for each kind, the container ORed with its encoding. Unknown
// gives 0, leaving sf_open_virtual to refuse or accept it.
int sndfileFormat(AudioKind kind)
{
    switch (kind) {
    case AudioKind::Wav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AudioKind::Ogg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioKind::Mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case AudioKind::Unknown:
        break;
    }
    return 0;
}

} // namespace

AudioKind detectAudioKind(const QByteArray &bytes)
{
    // WAV needs 12 bytes, with RIFF at offset 0 and WAVE at offset 8.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE")
        return AudioKind::Wav;
    if (bytes.startsWith("OggS"))
        return AudioKind::Ogg;
    if (bytes.startsWith("ID3"))
        return AudioKind::Mp3;
    // An MPEG audio frame starts with 11 set sync bits.
    if (bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && (quint8(bytes[1]) & 0xE0) == 0xE0)
        return AudioKind::Mp3;
    return AudioKind::Unknown;
}

AudioKind audioKindForFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("mp3"))
        return AudioKind::Mp3;
    if (suffix == QLatin1String("wav"))
        return AudioKind::Wav;
    if (suffix == QLatin1String("ogg"))
        return AudioKind::Ogg;
    return AudioKind::Unknown;
}

std::optional<QByteArray> convertAudio(const QByteArray &bytes, AudioKind to)
{
    // The input copy starts at position 0 so libsndfile reads its header first.
    MemoryFile in{bytes, 0};
    SF_INFO inInfo{};
    SNDFILE *reader = sf_open_virtual(&memoryIo, SFM_READ, &inInfo, &in);
    if (!reader)
        return std::nullopt;
    std::vector<float> samples;
    // One block holds 4096 frames of every channel, interleaved. The channel count is taken as at
    // least 1, so the buffer is never empty.
    std::vector<float> block(4096 * size_t(std::max(1, inInfo.channels)));
    for (;;) {
        const sf_count_t frames = sf_readf_float(reader, block.data(), 4096);
        if (frames <= 0)
            break;
        // Only the frames actually read are kept; for example, 1000 stereo frames append 2000
        // floats.
        samples.insert(samples.end(), block.begin(), block.begin() + frames * inInfo.channels);
    }
    sf_close(reader);

    MemoryFile out;
    SF_INFO outInfo{};
    outInfo.samplerate = inInfo.samplerate;
    outInfo.channels = inInfo.channels;
    outInfo.format = sndfileFormat(to);
    SNDFILE *writer = sf_open_virtual(&memoryIo, SFM_WRITE, &outInfo, &out);
    if (!writer)
        return std::nullopt;
    // Turns the interleaved float count back into frames; for example, 8192 floats in stereo give
    // 4096 frames.
    const sf_count_t frames = sf_count_t(samples.size()) / std::max(1, inInfo.channels);
    const bool written = sf_writef_float(writer, samples.data(), frames) == frames;
    sf_close(writer);
    // sf_close runs before this check so the writer can finish its output into out. A short write
    // or an empty result then counts as failure.
    if (!written || out.data.isEmpty())
        return std::nullopt;
    return out.data;
}

bool writebase64file(const QString &base64, const QString &fileName)
{
    QByteArray text = base64.toLatin1();
    text.replace(' ', "").replace('\r', "").replace('\n', "").replace('\t', ""); // line-wrapped Base64 is fine
    // Once whitespace is stripped, any character outside the Base64 alphabet makes decoding fail,
    // and nothing is written.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    QByteArray bytes = *decoded;
    const AudioKind wanted = audioKindForFileName(fileName);
    // Conversion runs only when the extension names a known kind and the bytes are not already of
    // that kind. An unknown extension keeps the bytes exactly as decoded.
    if (wanted != AudioKind::Unknown && detectAudioKind(bytes) != wanted) {
        auto converted = convertAudio(bytes, wanted);
        if (!converted)
            return false;
        bytes = *converted;
    }
    QSaveFile file(fileName);
    // A failed open or short write returns before commit, so the existing target file is left
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
