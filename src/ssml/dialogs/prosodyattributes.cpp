/*
 * Holds the prosody element's rate, pitch and volume settings: reads them from attribute rows,
 * checks them and writes them back as tag content. Each group has a mode and, depending on that
 * mode, either a keyword index or a number. The static tables for keywords, modes, number fields
 * and unit labels describe each group. The dialog builds its radios, combos and boxes from these
 * same tables, so a position in a table is also a position in a widget. fill turns each attribute
 * text into a mode and a value, accept needs at least one group set, and tagContent joins the
 * groups' parts after "prosody".
 */
#include "ssml/dialogs/prosodyattributes.h"

#include "ssml/dialogs/attributetext.h"
#include "ssml/dialogs/numbertext.h"
#include "ssml/dialogs/timevalue.h"

namespace {

// The one of a rate, pitch and volume value that belongs to group.
template<typename T>
const T &forGroup(ProsodyAttributes::Group group, const T &rate, const T &pitch, const T &volume)
{
    // Any group that is neither Rate nor Pitch falls through to the volume value.
    switch (group) {
    case ProsodyAttributes::Group::Rate:
        return rate;
    case ProsodyAttributes::Group::Pitch:
        return pitch;
    case ProsodyAttributes::Group::Volume:
        break;
    }
    return volume;
}

} // namespace

// Index 0 of each list is the empty "not set" entry, so a keyword index of 0 writes no attribute;
// the dialog's combo is filled from the same list in the same order, so its index is the keyword
// index.
const QStringList &ProsodyAttributes::keywords(Group group)
{
    // The rate list's "default " carries a trailing space; it is written so.
    static const QStringList rate{QString(),
                                  QStringLiteral("default "),
                                  QStringLiteral("x-slow"),
                                  QStringLiteral("slow"),
                                  QStringLiteral("medium"),
                                  QStringLiteral("fast"),
                                  QStringLiteral("x-fast")};
    static const QStringList pitch{QString(),
                                   QStringLiteral("default"),
                                   QStringLiteral("x-low"),
                                   QStringLiteral("low"),
                                   QStringLiteral("medium"),
                                   QStringLiteral("high"),
                                   QStringLiteral("x-high")};
    static const QStringList volume{QString(),
                                    QStringLiteral("default"),
                                    QStringLiteral("silent"),
                                    QStringLiteral("x-soft"),
                                    QStringLiteral("soft"),
                                    QStringLiteral("medium"),
                                    QStringLiteral("loud"),
                                    QStringLiteral("x-loud")};
    return forGroup(group, rate, pitch, volume);
}

const QList<ProsodyAttributes::Mode> &ProsodyAttributes::modes(Group group)
{
    // Pitch alone offers Semitones and volume alone Number; a mode's position in its list is the
    // position of its radio button.
    static const QList<Mode> rate{Mode::Relative, Mode::Percentage};
    static const QList<Mode> pitch{Mode::Relative, Mode::Percentage, Mode::Semitones};
    static const QList<Mode> volume{Mode::Relative, Mode::Number};
    return forGroup(group, rate, pitch, volume);
}

NumberField ProsodyAttributes::numberField(Group group, Mode mode)
{
    // Rate numbers are whole; pitch and volume carry two decimals. Percentage limits are 0 to 100
    // for rate but -100 to 100 for pitch.
    const int decimals = group == Group::Rate ? 0 : 2;
    switch (mode) {
    case Mode::Percentage:
        return group == Group::Rate ? NumberField(decimals, 0, 100) : NumberField(decimals, -100, 100);
    case Mode::Semitones:
        return NumberField(decimals, -20, 20);
    case Mode::Number:
        return NumberField(decimals, -100, 100);
    case Mode::Relative:
        break;
    }
    // Relative mode gives a field with only the decimals and no limits.
    return NumberField(decimals);
}

QString ProsodyAttributes::unitLabel(Mode mode)
{
    switch (mode) {
    case Mode::Percentage:
        return QStringLiteral("%");
    case Mode::Semitones:
        return QStringLiteral("st");
    case Mode::Number:
        return QStringLiteral("dB");
    case Mode::Relative:
        break;
    }
    return {};
}

QString ProsodyAttributes::keyword(Group group) const
{
    const QStringList &list = keywords(group);
    // An index outside the list, such as -1 for a keyword that was not found, reads as empty text.
    const int i = (*this)[group].keywordIndex;
    return i >= 0 && i < list.size() ? list[i] : QString();
}

void ProsodyAttributes::setNumber(Group group, double number)
{
    Setting &s = (*this)[group];
    s.number = numberField(group, s.mode).normalize(number);
}

void ProsodyAttributes::fillGroup(Group group, const QString &rawValue)
{
    Setting &s = (*this)[group];
    const QString value = attributetext::withoutSpaces(rawValue);
    // A missing or blank attribute resets the group to Relative with the empty keyword, and its
    // number stays as it was.
    if (value.isEmpty()) {
        s.mode = Mode::Relative;
        s.keywordIndex = 0;
        return;
    }
    // The mode is chosen before the number goes in, so the number meets the
    // limits of that mode.
    const auto numberMode = [&](Mode mode, QLatin1String unit) {
        // The number is the text before the first occurrence of the unit, so "+6.5st" gives "+6.5"
        // and then 6.5; anything after the unit is ignored, and text that is no number reads as 0.
        const qsizetype at = value.indexOf(unit);
        if (at < 0)
            return false;
        s.mode = mode;
        setNumber(group, numbertext::read(value.left(at)));
        return true;
    };
    bool number = false;
    switch (group) {
    case Group::Rate:
        number = numberMode(Mode::Percentage, QLatin1String("%"));
        break;
    case Group::Pitch:
        // Percent is tried first, so a pitch value holding both "%" and "st" is taken as a
        // percentage.
        number = numberMode(Mode::Percentage, QLatin1String("%")) || numberMode(Mode::Semitones, QLatin1String("st"));
        break;
    case Group::Volume:
        number = numberMode(Mode::Number, QLatin1String("dB"));
        break;
    }
    // Without a unit, the value is matched against the group's keywords regardless of case, and
    // the number keeps what it held.
    if (!number) {
        s.mode = Mode::Relative;
        s.keywordIndex = attributetext::indexIgnoringCase(keywords(group), value);
    }
}

void ProsodyAttributes::fill(const QStringList &rows)
{
    // Each group reads only its own attribute and changes only its own setting, so the order of
    // these calls does not change the result.
    fillGroup(Group::Pitch, attributetext::value(rows, QStringLiteral("pitch")));
    fillGroup(Group::Volume, attributetext::value(rows, QStringLiteral("volume")));
    fillGroup(Group::Rate, attributetext::value(rows, QStringLiteral("rate")));
}

QString ProsodyAttributes::accept() const
{
    // A group counts as set when it is in a number mode, whatever its number, or when its keyword
    // is not the empty one; rate at 0% therefore counts as set.
    for (Group g : {Group::Rate, Group::Pitch, Group::Volume})
        if ((*this)[g].mode != Mode::Relative || !keyword(g).isEmpty())
            return {};
    return QStringLiteral("Please set up at least one of \"rate, pitch, volume\"!");
}

QString ProsodyAttributes::part(Group group) const
{
    // Indexed by the Group value, so this order must follow the enum: Rate, Pitch, Volume.
    static const char *const names[] = {"rate", "pitch", "volume"};
    const QString name = QLatin1String(names[static_cast<int>(group)]);
    const Setting &s = (*this)[group];
    QString value;
    switch (s.mode) {
    case Mode::Relative:
        value = keyword(group);
        break;
    case Mode::Percentage:
        value = numbertext::write(s.number) + QLatin1Char('%');
        break;
    case Mode::Semitones:
        // Semitones always carry a sign: 2 gives "+2st", 0 gives "+0st", and -3 gives "-3st" from
        // write's own minus. Percentages carry none, so 50 gives "50%".
        value = (s.number >= 0 ? QStringLiteral("+") : QString()) + numbertext::write(s.number) + QStringLiteral("st");
        break;
    case Mode::Number:
        value = writeLevel(s.number);
        break;
    }
    // An empty keyword leaves the attribute out entirely.
    if (value.isEmpty())
        return {};
    QString out;
    attributetext::append(out, name, value);
    return out;
}

QString ProsodyAttributes::tagContent() const
{
    // Groups that are not set add nothing, so with none set the content is just "prosody".
    return QStringLiteral("prosody") + part(Group::Rate) + part(Group::Pitch) + part(Group::Volume);
}
