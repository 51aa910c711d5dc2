#pragma once

#include "ssml/dialogs/timevalue.h"

class NumberBox;
class QComboBox;
class QGridLayout;
class QWidget;

// The number box and unit list of one duration in the audio and media dialogs.
namespace durationrow {

// A number box with two decimals and a step of 0.01, named as given.
NumberBox *makeBox(QWidget *parent, const QString &name, int decimals = 2, double step = 0.01);
// A unit list of "ms", "s", "min", "h" with "ms" chosen.
QComboBox *makeUnits(QWidget *parent, const QString &name);

TimeValue read(const NumberBox *box, const QComboBox *units);
void show(NumberBox *box, QComboBox *units, const TimeValue &value);

// The "SpinEditsoundLevel" box: the audio element's sound level field.
NumberBox *makeSoundLevelBox(QWidget *parent);

// The next row of grid: the caption, the box and its unit list. The caption's
// label belongs to the box's parent.
void addRow(QGridLayout *grid, int &row, const char *caption, NumberBox *box, QComboBox *units);
// The repeatCount, repeatDur and soundLevel rows, which both dialogs show so.
void addRepeatRows(QGridLayout *grid, int &row, NumberBox *repeatCount, NumberBox *repeatDur,
                   QComboBox *repeatDurUnits, NumberBox *soundLevel);

} // namespace durationrow
