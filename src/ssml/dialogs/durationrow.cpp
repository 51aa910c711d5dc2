#include "ssml/dialogs/durationrow.h"

#include "ssml/dialogs/audioattributes.h"
#include "ssml/dialogs/numberbox.h"

#include <QComboBox>

namespace durationrow {

NumberBox *makeBox(QWidget *parent, const QString &name, int decimals, double step)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(name);
    box->setField(NumberField(decimals));
    box->setSingleStep(step);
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
    units->setCurrentIndex(units->findText(value.unit));
}

} // namespace durationrow
