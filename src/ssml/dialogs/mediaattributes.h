#pragma once

#include "ssml/dialogs/timevalue.h"

#include <QString>
#include <QStringList>

// The media element's attributes: three typed texts, a repeat count, three
// durations and a sound level. Number boxes hold the same fields as the
// audio dialog's.
class MediaAttributes
{
public:
    QString xmlId;
    QString begin;
    QString end;
    double repeatCount = 0;
    TimeValue repeatDur{QStringLiteral("ms"), 0};
    double soundLevel = 0;
    TimeValue fadeInDur{QStringLiteral("ms"), 0};
    TimeValue fadeOutDur{QStringLiteral("ms"), 0};

    void fill(const QStringList &rows);
    // No check: trims the id, as it is written.
    void accept();
    QString tagContent() const;
};
