/*
 * Parses and writes the number-with-unit texts of durations and sound levels, leaving the number
 * conversion to numbertext.
 */
#include "ssml/dialogs/timevalue.h"

#include "ssml/dialogs/numbertext.h"

#include <array>

TimeValue timevaluereader(const QString &value)
{
    static const std::array<QLatin1String, 4> units = {QLatin1String("ms"), QLatin1String("s"), QLatin1String("min"),
                                                       QLatin1String("h")};
    for (const QLatin1String &unit : units) {
        const qsizetype at = value.indexOf(unit);
        // Requires text before the unit; e.g. "2min" misses "ms" and "s", then finds "min" at 1,
        // giving {min, 2}.
        if (at >= 1)
            return {QString(unit), numbertext::read(value.left(at))};
    }
    return {QStringLiteral("s"), numbertext::read(value)};
}

double readLevel(const QString &value)
{
    const qsizetype at = value.indexOf(QLatin1String("dB"));
    return numbertext::read(at < 0 ? value : value.left(at));
}

QString writeLevel(double number)
{
    return (number >= 0 ? QStringLiteral("+") : QString()) + numbertext::write(number) + QStringLiteral("dB");
}
