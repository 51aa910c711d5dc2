/*
 * Keeps the break element's unit and strength as indexes into the static lists, so a dialog's
 * lists can select them directly. fill reads the rows, accept requires a time or a strength, and
 * tagContent writes content that ends in "/".
 */
#include "ssml/dialogs/breakattributes.h"

#include "ssml/dialogs/attributetext.h"
#include "ssml/dialogs/numbertext.h"

const QStringList &BreakAttributes::units()
{
    static const QStringList list{QStringLiteral("ms"), QStringLiteral("s"), QStringLiteral("min")};
    return list;
}

const QStringList &BreakAttributes::strengths()
{
    static const QStringList list{QString(),
                                  QStringLiteral("none"),
                                  QStringLiteral("x-weak"),
                                  QStringLiteral("weak"),
                                  QStringLiteral("medium"),
                                  QStringLiteral("strong"),
                                  QStringLiteral("x-strong")};
    return list;
}

QString BreakAttributes::unit() const
{
    // An index outside the list gives empty text; for the strength, empty counts as unset in
    // accept and tagContent.
    return unitIndex >= 0 && unitIndex < units().size() ? units()[unitIndex] : QString();
}

QString BreakAttributes::strength() const
{
    return strengthIndex >= 0 && strengthIndex < strengths().size() ? strengths()[strengthIndex] : QString();
}

void BreakAttributes::fill(const QStringList &rows)
{
    const QString value = attributetext::value(rows, QStringLiteral("time"));
    unitIndex = 0;
    // "ms" first, so that the "s" of "ms" is not taken for seconds. A time in
    // minutes has neither and falls back to the default, as "min" holds no "s".
    qsizetype at = value.indexOf(QLatin1String("ms"));
    if (at < 0) {
        at = value.indexOf(QLatin1Char('s'));
        if (at >= 0)
            unitIndex = 1;
    }
    if (at < 0) {
        time = 200;
    } else {
        // "1.5s" reads 1.5 before the "s" and is rounded half to even, giving time 2 with unit
        // "s"; "250ms" gives 250 with "ms".
        const auto number = numbertext::tryRead(value.left(at));
        time = number ? numbertext::roundHalfEven(*number) : 200;
    }

    const int s = attributetext::indexIgnoringCase(
        strengths(), attributetext::withoutSpaces(attributetext::value(rows, QStringLiteral("strength"))));
    // A strength that is missing or unknown selects the empty first entry.
    strengthIndex = s < 0 ? 0 : s;
}

QString BreakAttributes::accept() const
{
    if (strength().isEmpty() && time == 0)
        return QStringLiteral("At least one of time or strength should be setup");
    return {};
}

QString BreakAttributes::tagContent() const
{
    QString out = QStringLiteral("break");
    // Rounding again keeps the written time whole even when time was set with decimals: 2.5 with
    // "s" writes time="2s".
    if (time != 0)
        attributetext::append(out, QStringLiteral("time"), numbertext::write(numbertext::roundHalfEven(time)) + unit());
    if (!strength().isEmpty())
        attributetext::append(out, QStringLiteral("strength"), strength());
    // The "/" makes the break close itself; finishTagContent later keeps or drops it to match the
    // tag being edited.
    return out + QLatin1Char('/');
}
