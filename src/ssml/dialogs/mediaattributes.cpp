/*
 * Holds the media element's attributes between the dialog's rows and the tag content. It reuses
 * the audio attributes' fields and their duration reading and writing, so its numbers round and
 * are left out in the same way. Texts are trimmed when read and are written escaped, and only when
 * they are not empty.
 */
#include "ssml/dialogs/mediaattributes.h"

#include "ssml/dialogs/attributetext.h"
#include "ssml/dialogs/audioattributes.h"
#include "ssml/dialogs/numbertext.h"

namespace {
void appendText(QString &out, const QString &name, const QString &text)
{
    // An empty text leaves the attribute out entirely, so clearing begin removes it from the tag.
    if (!text.isEmpty())
        attributetext::append(out, name, attributetext::escape(text));
}
} // namespace

void MediaAttributes::fill(const QStringList &rows)
{
    begin = attributetext::value(rows, QStringLiteral("begin")).trimmed();
    end = attributetext::value(rows, QStringLiteral("end")).trimmed();
    xmlId = attributetext::value(rows, QStringLiteral("xml:id")).trimmed();
    // As for audio, the count is rounded to a whole number, halves to the even neighbour.
    repeatCount = AudioAttributes::repeatCountField().normalize(
        timevaluereader(attributetext::value(rows, QStringLiteral("repeatCount"))).number);
    repeatDur = AudioAttributes::readDuration(rows, QStringLiteral("repeatDur"));
    soundLevel = AudioAttributes::soundLevelField().normalize(
        readLevel(attributetext::value(rows, QStringLiteral("soundLevel"))));
    fadeInDur = AudioAttributes::readDuration(rows, QStringLiteral("fadeInDur"));
    fadeOutDur = AudioAttributes::readDuration(rows, QStringLiteral("fadeOutDur"));
}

void MediaAttributes::accept()
{
    xmlId = xmlId.trimmed();
}

QString MediaAttributes::tagContent() const
{
    QString out = QStringLiteral("media");
    // Begin and end are not trimmed here; fill trimmed them when reading.
    appendText(out, QStringLiteral("xml:id"), xmlId.trimmed());
    appendText(out, QStringLiteral("begin"), begin);
    appendText(out, QStringLiteral("end"), end);
    // Counts of 0 and 1 are left out, the same as for the audio element.
    if (repeatCount != 0 && repeatCount != 1)
        attributetext::append(out, QStringLiteral("repeatCount"), numbertext::write(repeatCount));
    AudioAttributes::appendDuration(out, QStringLiteral("repeatDur"), repeatDur);
    if (soundLevel != 0)
        attributetext::append(out, QStringLiteral("soundLevel"), writeLevel(soundLevel));
    AudioAttributes::appendDuration(out, QStringLiteral("fadeInDur"), fadeInDur);
    AudioAttributes::appendDuration(out, QStringLiteral("fadeOutDur"), fadeOutDur);
    return out;
}
