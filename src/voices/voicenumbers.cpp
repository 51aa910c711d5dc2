/*
 * Converts a voice's stored number texts to and from doubles and slider positions. Reading tries
 * the point form first, then a single decimal comma; writing always gives numbertext's point form.
 * canonical rewrites a text only when it reads as a number.
 */
#include "voices/voicenumbers.h"

#include "ssml/dialogs/numbertext.h"

#include <cmath>
#include <stdexcept>

namespace voicenumbers {

std::optional<double> tryRead(const QString &text)
{
    if (const auto v = numbertext::tryRead(text))
        return v;
    // A single comma and no point: the decimal comma of an older version.
    if (text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.'))) {
        QString point = text;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        return numbertext::tryRead(point);
    }
    return std::nullopt;
}

double read(const QString &text)
{
    if (const auto v = tryRead(text))
        return *v;
    throw std::runtime_error(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
}

QString write(double value)
{
    return numbertext::write(value);
}

QString canonical(const QString &text)
{
    const auto v = tryRead(text);
    return v ? write(*v) : text;
}

int sliderPosition(double value, int offset)
{
    const double hundredths = value * 100.0;
    const double nearest = std::round(hundredths);
    // 0.29 gives 28.999..., which is within 1e-7 of 29, so it keeps 29. -1.257 gives -125.7, which
    // is far from -126, so it is cut toward zero to -125.
    const double whole = std::fabs(hundredths - nearest) < 1e-7 ? nearest : std::trunc(hundredths);
    // A NaN, an infinity or more than a billion hundredths is clamped so the int cast stays in
    // range; NaN is not below zero, so it maps to the positive end.
    if (!std::isfinite(whole) || std::fabs(whole) > 1e9)
        return whole < 0 ? -1000000000 : 1000000000;
    return static_cast<int>(whole) + offset;
}

double sliderValue(int position, int offset)
{
    return (position - offset) / 100.0;
}

double leftValue(double value, double minimum, double maximum)
{
    double v = numbertext::roundTo(value, 2);
    if (v > maximum)
        v = maximum;
    if (v < minimum)
        v = minimum;
    return v;
}

} // namespace voicenumbers
