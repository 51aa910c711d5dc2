#pragma once

#include <QString>
#include <QStringList>

// The break element's time (a whole number and a unit) and strength.
class BreakAttributes
{
public:
    static const QStringList &units();     // "ms", "s", "min"
    static const QStringList &strengths(); // "", "none", "x-weak", ..., "x-strong"

    double time = 0; // always a whole number
    int unitIndex = 0;
    int strengthIndex = 0;

    QString unit() const;
    QString strength() const;

    // A time in ms or s is rounded to a whole number, halves to the even
    // neighbour; anything else (minutes, no time, no number) gives 200 ms.
    void fill(const QStringList &rows);
    // Returns the message to show, or an empty text when time or strength is set.
    QString accept() const;
    QString tagContent() const;
};
