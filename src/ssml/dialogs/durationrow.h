#pragma once

#include "ssml/dialogs/timevalue.h"

class NumberBox;
class QComboBox;
class QWidget;

// The number box and unit list of one duration in the audio and media dialogs.
namespace durationrow {

// A number box with two decimals and a step of 0.01, named as given.
NumberBox *makeBox(QWidget *parent, const QString &name, int decimals = 2, double step = 0.01);
// A unit list of "ms", "s", "min", "h" with "ms" chosen.
QComboBox *makeUnits(QWidget *parent, const QString &name);

TimeValue read(const NumberBox *box, const QComboBox *units);
void show(NumberBox *box, QComboBox *units, const TimeValue &value);

} // namespace durationrow
