/*
 * Dialog for the break element: a whole-number time with a unit combo, and a strength combo. Both
 * combos are filled in order from the BreakAttributes lists, so their current indices are the
 * value's unit and strength indices. fillControls shows the parsed attributes, while check and
 * genattibute read the widgets into a fresh BreakAttributes.
 */
#include "ssml/dialogs/tformbreakatti.h"

#include "ssml/dialogs/numberbox.h"
#include "ssml/dialogs/numbertext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormbreakatti::TFormbreakatti(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormbreakatti"));
    setWindowTitle(QStringLiteral("break attibutes"));

    // A whole-number field without limits.
    SpinEdit1 = new NumberBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setField(NumberField(0));
    SpinEdit1->setSingleStep(1);
    SpinEdit1->setValue(0);

    ComboBoxUnit = new QComboBox(this);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    ComboBoxUnit->addItems(BreakAttributes::units());
    ComboBoxUnit->setCurrentIndex(0);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(BreakAttributes::strengths());
    ComboBox1->setCurrentIndex(0);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("time"), this), 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(ComboBoxUnit, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("strength"), this), 1, 0);
    grid->addWidget(ComboBox1, 1, 1, 1, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    finishLayout(main);
}

BreakAttributes TFormbreakatti::read() const
{
    BreakAttributes v;
    // The time is rounded to a whole number, with a half going to the even side: 2.5 becomes 2 and
    // 3.5 becomes 4.
    v.time = numbertext::roundHalfEven(SpinEdit1->value());
    v.unitIndex = ComboBoxUnit->currentIndex();
    v.strengthIndex = ComboBox1->currentIndex();
    return v;
}

void TFormbreakatti::fillControls()
{
    BreakAttributes v;
    v.fill(attibutes);
    SpinEdit1->setValue(v.time);
    ComboBoxUnit->setCurrentIndex(v.unitIndex);
    ComboBox1->setCurrentIndex(v.strengthIndex);
}

QString TFormbreakatti::check()
{
    return read().accept();
}

QString TFormbreakatti::genattibute()
{
    return read().tagContent();
}
