#pragma once

#include "ssml/dialogs/numberfield.h"
#include "ssml/dialogs/timevalue.h"

#include <QString>
#include <QStringList>

// The audio element's source and timing attributes. Durations keep their
// number and unit apart, as the dialog's number box and unit list do.
class AudioAttributes
{
public:
    static const QStringList &units();     // "ms", "s", "min", "h"
    static NumberField durationField();    // two decimals, no limits
    static NumberField speedField();       // two decimals, no limits
    static NumberField repeatCountField(); // whole numbers
    static NumberField soundLevelField();  // two decimals, -40 to 40

    // A duration row read into a box's number and its unit; written only when
    // the number is not 0. The media dialog's durations are the same.
    static TimeValue readDuration(const QStringList &rows, const QString &name);
    static void appendDuration(QString &content, const QString &name, const TimeValue &duration);

    QString src;
    TimeValue clipBegin{QStringLiteral("ms"), 0};
    TimeValue clipEnd{QStringLiteral("ms"), 0};
    double speed = 100;
    double repeatCount = 0;
    TimeValue repeatDur{QStringLiteral("ms"), 0};
    double soundLevel = 0;

    void fill(const QStringList &rows);
    // Trims the source and returns the message to show when it is empty.
    QString accept();
    QString tagContent() const;
};
