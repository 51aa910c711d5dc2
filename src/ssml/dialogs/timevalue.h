#pragma once

#include <QString>

// A duration as the audio and media elements write it: a number and one of
// the units "ms", "s", "min", "h".
struct TimeValue
{
    QString unit;
    double number = 0;
    bool operator==(const TimeValue &) const = default;
};

// Splits a value such as 0.5s, 2min or 250ms into number and unit. The first
// unit found with text before it wins, tried in the order ms, s, min, h; a
// value without one is seconds. Text that is no number gives 0.
TimeValue timevaluereader(const QString &value);

// A sound level such as +6dB or -6.5dB: the number before "dB" (the whole
// value without one), sign included; 0 when it is no number.
double readLevel(const QString &value);

// The text after the number of a level: "+6dB", "-6.5dB", "+0dB" for zero.
QString writeLevel(double number);
