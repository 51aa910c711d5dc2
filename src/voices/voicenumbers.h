#pragma once

#include <QString>

#include <optional>

// The number texts of a favourite voice (speed, pitch, volume, display order).
// They are stored with a point whatever the user's locale, because the same
// text goes to the speech service; texts stored by older versions with a
// decimal comma are still read.
namespace voicenumbers {

// A stored number text: a point number, or a comma number as older versions
// wrote it under a locale with a decimal comma ("1,5").
std::optional<double> tryRead(const QString &text);

// As tryRead; throws std::runtime_error naming the text when it is no number.
double read(const QString &text);

// The shortest text with a point: 1, 0.25, -2.5.
QString write(double value);

// The stored text with a point; a text that is no number comes back unchanged.
QString canonical(const QString &text);

// Slider positions count hundredths of the value, shifted by the offset so a
// negative range starts at 0. The hundredths are cut toward zero, but a value
// that is a whole number of hundredths up to binary noise (0.29 * 100 is
// 28.999...) keeps its own position.
int sliderPosition(double value, int offset);
double sliderValue(int position, int offset);

// What a number box holds once it is left: rounded to hundredths, then kept
// within its limits.
double leftValue(double value, double minimum, double maximum);

} // namespace voicenumbers
