#pragma once

#include <QString>

#include <optional>

// Numbers as they appear in SSML attribute values and in the number boxes:
// always a point as the decimal separator, whatever the user's locale.
namespace numbertext {

// A decimal number with an optional leading sign and a point ("-2", "+6.5",
// ".5", "3."). Surrounding spaces are ignored; anything else (exponents,
// commas, units) is not a number.
std::optional<double> tryRead(const QString &text);

// As tryRead, with 0 for text that is no number.
double read(const QString &text);

// The shortest text of the value: up to 15 significant digits, no trailing
// zeros, no exponent ("2", "2.5", "-0.25", "100"). Negative zero is "0".
QString write(double value);

// The value with exactly `decimals` digits after the point ("2.50"), as a
// number box shows it.
QString fixed(double value, int decimals);

// The nearest whole number, a half going to the even neighbour (1.5 -> 2,
// 2.5 -> 2, -0.5 -> 0).
double roundHalfEven(double value);

// The value rounded to `decimals` digits after the point; 0 decimals rounds
// halves to the even neighbour.
double roundTo(double value, int decimals);

} // namespace numbertext
