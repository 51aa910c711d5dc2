/*
 * Holds the audio element's attributes between the rows a dialog opens with and the tag content it
 * writes. fill reads each row and brings each number to what its box would hold through the static
 * NumberField values, accept checks the source, and tagContent writes only the attributes that
 * differ from their defaults.
 */
#include "ssml/dialogs/audioattributes.h"

#include "ssml/dialogs/attributetext.h"
#include "ssml/dialogs/numbertext.h"

const QStringList &AudioAttributes::units()
{
    static const QStringList list{QStringLiteral("ms"), QStringLiteral("s"), QStringLiteral("min"),
                                  QStringLiteral("h")};
    return list;
}

NumberField AudioAttributes::durationField()
{
    return NumberField(2);
}

NumberField AudioAttributes::speedField()
{
    return NumberField(2);
}

NumberField AudioAttributes::repeatCountField()
{
    return NumberField(0);
}

NumberField AudioAttributes::soundLevelField()
{
    return NumberField(2, -40, 40);
}

TimeValue AudioAttributes::readDuration(const QStringList &rows, const QString &name)
{
    TimeValue t = timevaluereader(attributetext::value(rows, name));
    // Normalizing makes the stored number match what the two-decimal box shows, e.g. 1.234 becomes
    // 1.23.
    t.number = durationField().normalize(t.number);
    return t;
}

void AudioAttributes::appendDuration(QString &content, const QString &name, const TimeValue &duration)
{
    // A zero duration counts as absent, so a clipBegin of 0 is never written.
    if (duration.number != 0)
        attributetext::append(content, name, numbertext::write(duration.number) + duration.unit);
}

void AudioAttributes::fill(const QStringList &rows)
{
    src = attributetext::value(rows, QStringLiteral("src"));
    clipBegin = readDuration(rows, QStringLiteral("clipBegin"));
    clipEnd = readDuration(rows, QStringLiteral("clipEnd"));
    repeatDur = readDuration(rows, QStringLiteral("repeatDur"));

    const QString speedText = attributetext::value(rows, QStringLiteral("speed"));
    // Everything from the first "%" on is dropped before reading, so "150%" reads as 150; text
    // that is no number falls back to 100, the value tagContent leaves out.
    const qsizetype percent = speedText.indexOf(QLatin1Char('%'));
    speed =
        speedField().normalize(numbertext::tryRead(percent < 0 ? speedText : speedText.left(percent)).value_or(100.0));

    // The zero-decimal field rounds the count to a whole number, halves to the even neighbour, so
    // 2.5 gives 2.
    repeatCount =
        repeatCountField().normalize(timevaluereader(attributetext::value(rows, QStringLiteral("repeatCount"))).number);
    soundLevel = soundLevelField().normalize(readLevel(attributetext::value(rows, QStringLiteral("soundLevel"))));
}

QString AudioAttributes::accept()
{
    src = src.trimmed();
    if (src.isEmpty())
        return QStringLiteral("src cannot be empty!");
    return {};
}

QString AudioAttributes::tagContent() const
{
    QString out = QStringLiteral("audio");
    // The source is written trimmed and escaped, e.g. a&b becomes a&amp;b.
    attributetext::append(out, QStringLiteral("src"), attributetext::escape(src.trimmed()));
    appendDuration(out, QStringLiteral("clipBegin"), clipBegin);
    appendDuration(out, QStringLiteral("clipEnd"), clipEnd);
    if (speed != 100)
        attributetext::append(out, QStringLiteral("speed"), numbertext::write(speed) + QLatin1Char('%'));
    // Both 0 and 1 leave repeatCount out of the tag.
    if (repeatCount != 0 && repeatCount != 1)
        attributetext::append(out, QStringLiteral("repeatCount"), numbertext::write(repeatCount));
    appendDuration(out, QStringLiteral("repeatDur"), repeatDur);
    if (soundLevel != 0)
        attributetext::append(out, QStringLiteral("soundLevel"), writeLevel(soundLevel));
    return out;
}
