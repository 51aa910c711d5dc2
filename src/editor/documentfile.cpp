/*
 * Reads and writes whole text documents as UTF-8. Saving goes through QSaveFile; loading reads all
 * bytes and decodes them with a decoder that reports any invalid sequence.
 */
#include "editor/documentfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

bool savetextfile(const QString &text, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        // cancelWriting discards the temporary file, so the target stays as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QString> loadtextfile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Keep a leading byte-order mark as U+FEFF; refuse the file on any invalid sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // Any invalid byte sequence sets hasError, so the whole file is refused instead of loaded with
    // replacement characters.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
