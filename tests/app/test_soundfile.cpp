// Writing the audio of a speech reply: kinds recognised by their first bytes,
// conversion to the kind the file name asks for, and nothing half-written.

#include "app/soundfile.h"
#include "support/soundread.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace {

// One second of a 440 Hz tone as a WAV file, made with libsndfile.
QByteArray toneWav(const QString &folder)
{
    const QString path = folder + QStringLiteral("/tone.wav");
    SF_INFO info{};
    // Mono 16-bit PCM at 22050 Hz, so the 22050 frames below last exactly one second, which the
    // conversion checks allow 0.1 s around.
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i) / 22050));
    sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(SoundFile, KindsByTheirFirstBytes)
{
    // RIFF alone is not enough: the WAVE form is Wav while the AVI form is Unknown, and a JSON
    // reply or empty bytes are Unknown too.
    const struct {
        QByteArray bytes;
        AudioKind kind;
    } cases[] = {
        {QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), AudioKind::Wav},
        {QByteArray("OggS\0\x02", 6), AudioKind::Ogg},
        {QByteArray("ID3\x04\0"), AudioKind::Mp3},
        {QByteArray("\xff\xfb\x90\x44"), AudioKind::Mp3},
        {QByteArray("RIFF\x24\0\0\0AVI ", 12), AudioKind::Unknown},
        {QByteArray("{\"code\":"), AudioKind::Unknown},
        {QByteArray(), AudioKind::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(detectAudioKind(c.bytes), c.kind) << c.bytes.toHex().constData();
    // The kind comes from the last suffix, whatever its case; an unlisted suffix such as mp4 is
    // Unknown.
    EXPECT_EQ(audioKindForFileName(QStringLiteral("Talk.MP3")), AudioKind::Mp3);
    EXPECT_EQ(audioKindForFileName(QStringLiteral("a.b.ogg")), AudioKind::Ogg);
    EXPECT_EQ(audioKindForFileName(QStringLiteral("talk.mp4")), AudioKind::Unknown);
}

TEST(SoundFile, WritesTheKindTheNameAsksFor)
{
    QTemporaryDir dir;
    const QByteArray wav = toneWav(dir.path());
    const QString base64 = QString::fromLatin1(wav.toBase64());

    // Already the right kind: written byte for byte.
    ASSERT_TRUE(writebase64file(base64, dir.filePath(QStringLiteral("same.wav"))));
    QFile same(dir.filePath(QStringLiteral("same.wav")));
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), wav);

    const struct {
        const char *name;
        int major;
    } targets[] = {{"out.mp3", SF_FORMAT_MPEG}, {"out.ogg", SF_FORMAT_OGG}};
    // Each target name makes the WAV bytes be converted; readSound reports the resulting major
    // format and length, which must stay near one second.
    for (const auto &t : targets) {
        const QString path = dir.filePath(QLatin1String(t.name));
        ASSERT_TRUE(writebase64file(base64, path)) << t.name;
        const SoundRead r = readSound(path);
        EXPECT_EQ(r.major, t.major) << t.name;
        EXPECT_NEAR(r.seconds, 1.0, 0.1) << t.name;
    }
    // And back from MP3 to WAV.
    QFile mp3(dir.filePath(QStringLiteral("out.mp3")));
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    const QString back = dir.filePath(QStringLiteral("back.wav"));
    // Starts from the MP3 the loop wrote, so this step relies on the MP3 case above having
    // succeeded.
    ASSERT_TRUE(writebase64file(QString::fromLatin1(mp3.readAll().toBase64()), back));
    EXPECT_EQ(readSound(back).major, SF_FORMAT_WAV);
}

TEST(SoundFile, LineWrappedBase64IsRead)
{
    QTemporaryDir dir;
    QString base64 = QString::fromLatin1(toneWav(dir.path()).toBase64());
    // Inserts CRLF after every 76 characters: each insert adds 2, so the next break falls 78
    // further on.
    for (qsizetype i = 76; i < base64.size(); i += 78)
        base64.insert(i, QStringLiteral("\r\n"));
    ASSERT_TRUE(writebase64file(base64, dir.filePath(QStringLiteral("wrapped.wav"))));
    EXPECT_EQ(readSound(dir.filePath(QStringLiteral("wrapped.wav"))).major, SF_FORMAT_WAV);
}

TEST(SoundFile, FailuresLeaveNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.mp3"));
    // Text that is not Base64 fails before anything is written.
    EXPECT_FALSE(writebase64file(QStringLiteral("not base64 at all!"), path));
    // Valid Base64 of bytes that are no audio: nothing to convert.
    EXPECT_FALSE(writebase64file(QString::fromLatin1(QByteArray("plain words").toBase64()), path));
    EXPECT_FALSE(QFile::exists(path));
    // Neither failure leaves a file behind, not even a hidden temporary one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
