/*
 * Hashes text for the service protocol: each UTF-16 unit becomes one byte, units of 128 or more
 * become "?", then MD5 in hex.
 */
#include "service/unitcommonfunctions.h"

#include <QByteArray>
#include <QCryptographicHash>

QString md5hex(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar unit : text)
        bytes.append(unit.unicode() < 128 ? char(unit.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
