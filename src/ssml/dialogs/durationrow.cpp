/*
 * Builds and lays out the number boxes and unit lists that the audio and media dialogs share, and
 * moves a TimeValue between such a pair of controls. Each widget gets the object name its caller
 * passes, and each row helper advances the row counter it is given, so successive calls stack rows
 * in the grid.
 */
#include "ssml/dialogs/durationrow.h"

#include "ssml/dialogs/audioattributes.h"
#include "ssml/dialogs/numberbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace durationrow {

NumberBox *makeBox(QWidget *parent, const QString &name, int decimals, double step)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(name);
    box->setField(NumberField(decimals));
    box->setSingleStep(step);
    // Shows 0 in the field's decimals, e.g. "0.00" for two.
    box->setValue(0);
    return box;
}

QComboBox *makeUnits(QWidget *parent, const QString &name)
{
    auto *units = new QComboBox(parent);
    units->setObjectName(name);
    units->addItems(AudioAttributes::units());
    units->setCurrentIndex(0);
    return units;
}

TimeValue read(const NumberBox *box, const QComboBox *units)
{
    return {units->currentText(), box->value()};
}

void show(NumberBox *box, QComboBox *units, const TimeValue &value)
{
    box->setValue(value.number);
    // A unit that is not in the list makes findText return -1, which leaves the list with no
    // current item.
    units->setCurrentIndex(units->findText(value.unit));
}

NumberBox *makeSoundLevelBox(QWidget *parent)
{
    NumberBox *box = makeBox(parent, QStringLiteral("SpinEditsoundLevel"));
    // The sound-level field replaces the plain two-decimal field and adds the -40 to 40 limits.
    box->setField(AudioAttributes::soundLevelField());
    return box;
}

namespace {

QLabel *caption(QWidget *parent, const char *text)
{
    return new QLabel(QLatin1String(text), parent);
}

} // namespace

void addRow(QGridLayout *grid, int &row, const char *text, NumberBox *box, QComboBox *units)
{
    grid->addWidget(caption(box->parentWidget(), text), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(units, row++, 2);
}

void addRepeatRows(QGridLayout *grid, int &row, NumberBox *repeatCount, NumberBox *repeatDur,
                   QComboBox *repeatDurUnits, NumberBox *soundLevel)
{
    grid->addWidget(caption(repeatCount->parentWidget(), "repeatCount"), row, 0);
    grid->addWidget(repeatCount, row++, 1);
    addRow(grid, row, "repeatDur", repeatDur, repeatDurUnits);
    grid->addWidget(caption(soundLevel->parentWidget(), "soundLevel"), row, 0);
    grid->addWidget(soundLevel, row, 1);
    // The third column of the sound-level row holds a "dB" caption instead of a unit list.
    grid->addWidget(caption(soundLevel->parentWidget(), "dB"), row++, 2);
}

} // namespace durationrow
