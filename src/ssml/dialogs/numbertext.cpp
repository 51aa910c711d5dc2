#include "ssml/dialogs/numbertext.h"

#include <cmath>

namespace numbertext {

std::optional<double> tryRead(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    // The text is plain ASCII digits now; the C locale reader of QString
    // always takes a point.
    bool ok = false;
    QString plain = t;
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double read(const QString &text)
{
    return tryRead(text).value_or(0.0);
}

QString write(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits in scientific form give the digits and the
    // place of the point; the text is then laid out without an exponent.
    const QString sci = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(e);
    digits.remove(QLatin1Char('.'));
    int exponent = sci.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits == QLatin1String("0"))
        return QStringLiteral("0");

    QString out;
    if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    if (value < 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString fixed(double value, int decimals)
{
    const double v = roundTo(value, decimals);
    QString s = QString::number(v == 0.0 ? 0.0 : v, 'f', decimals);
    // A tiny negative value rounds to "-0.00"; show it as zero.
    bool allZero = true;
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            allZero = false;
    if (allZero && s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    return s;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    const double down = std::floor(value);
    const double diff = value - down;
    double r;
    if (diff < 0.5)
        r = down;
    else if (diff > 0.5)
        r = down + 1.0;
    else
        r = std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
    return r == 0.0 ? 0.0 : r;
}

double roundTo(double value, int decimals)
{
    if (decimals <= 0)
        return roundHalfEven(value);
    // The same rounding as the text a number box shows.
    const double v = QString::number(value, 'f', decimals).toDouble();
    return v == 0.0 ? 0.0 : v;
}

} // namespace numbertext
