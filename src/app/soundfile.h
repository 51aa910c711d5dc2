#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The audio that the speech service returns, written as the file the person
// chose. The service decides the encoding; the file's content must match its
// extension, so audio of another kind is converted on the way.

enum class AudioKind { Unknown, Mp3, Wav, Ogg };

// Recognises RIFF/WAVE, OggS, an ID3 tag or an MPEG audio frame by the first bytes.
AudioKind detectAudioKind(const QByteArray &bytes);
// The kind an output file name asks for by its extension (case ignored).
AudioKind audioKindForFileName(const QString &fileName);

// The bytes re-encoded as the given kind (mono or stereo as the source; wav as
// 16-bit PCM, ogg as Vorbis, mp3 as MPEG layer III); nothing when libsndfile
// cannot read or write them.
std::optional<QByteArray> convertAudio(const QByteArray &bytes, AudioKind to);

// Decodes the Base64 text (RFC 4648) and writes the audio to the file, through
// a temporary file beside it, converted to the kind the file's extension names
// when the decoded bytes are of another kind. False when nothing could be written.
bool writebase64file(const QString &base64, const QString &fileName);
