/*
 * Dialog for the audio element: a source edit, number boxes paired with unit combos, and a speed
 * box. An AudioAttributes value carries the data between the widgets and the attribute text.
 * fillControls parses the held attributes into such a value and shows it in the widgets. check and
 * genattibute read the widgets back into a fresh value and let it validate or format itself. The
 * durationrow helpers build the duration rows and read and show each pair of number box and unit
 * combo.
 */
#include "ssml/dialogs/tformaudioattibuts.h"

#include "ssml/dialogs/durationrow.h"
#include "ssml/dialogs/numberbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormaudioattibuts::TFormaudioattibuts(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormaudioattibuts"));
    setWindowTitle(QStringLiteral("Formaudioattibuts"));

    Editsrc = new QLineEdit(this);
    Editsrc->setObjectName(QStringLiteral("Editsrc"));
    Editsrc->setMinimumWidth(320);
    SpinEditbegin = durationrow::makeBox(this, QStringLiteral("SpinEditbegin"));
    ComboBoxbegin = durationrow::makeUnits(this, QStringLiteral("ComboBoxbegin"));
    SpinEditend = durationrow::makeBox(this, QStringLiteral("SpinEditend"));
    ComboBoxend = durationrow::makeUnits(this, QStringLiteral("ComboBoxend"));
    SpinEditrepeatCount = durationrow::makeBox(this, QStringLiteral("SpinEditrepeatCount"), 0, 1);
    SpinEditrepeatDur = durationrow::makeBox(this, QStringLiteral("SpinEditrepeatDur"));
    ComboBoxrepeatDur = durationrow::makeUnits(this, QStringLiteral("ComboBoxrepeatDur"));
    JvSpinEditspeed = durationrow::makeBox(this, QStringLiteral("JvSpinEditspeed"));
    // Speed starts at 100 and is shown next to a "%" label.
    JvSpinEditspeed->setValue(100);
    SpinEditsoundLevel = durationrow::makeSoundLevelBox(this);

    auto *grid = new QGridLayout;
    int row = 0;
    const auto label = [this](const char *text) { return new QLabel(QLatin1String(text), this); };
    grid->addWidget(label("src"), row, 0);
    grid->addWidget(Editsrc, row++, 1, 1, 2);
    durationrow::addRow(grid, row, "clipBegin", SpinEditbegin, ComboBoxbegin);
    durationrow::addRow(grid, row, "clipEnd", SpinEditend, ComboBoxend);
    grid->addWidget(label("speed"), row, 0);
    grid->addWidget(JvSpinEditspeed, row, 1);
    grid->addWidget(label("%"), row++, 2);
    // The media dialog lays out its repeat and sound level rows with this same helper.
    durationrow::addRepeatRows(grid, row, SpinEditrepeatCount, SpinEditrepeatDur, ComboBoxrepeatDur,
                               SpinEditsoundLevel);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    finishLayout(main);
}

AudioAttributes TFormaudioattibuts::read() const
{
    AudioAttributes v;
    v.src = Editsrc->text();
    // Each duration is read as its box's number together with the unit chosen in its combo.
    v.clipBegin = durationrow::read(SpinEditbegin, ComboBoxbegin);
    v.clipEnd = durationrow::read(SpinEditend, ComboBoxend);
    v.speed = JvSpinEditspeed->value();
    v.repeatCount = SpinEditrepeatCount->value();
    v.repeatDur = durationrow::read(SpinEditrepeatDur, ComboBoxrepeatDur);
    v.soundLevel = SpinEditsoundLevel->value();
    return v;
}

void TFormaudioattibuts::fillControls()
{
    AudioAttributes v;
    // A fresh value is parsed and then pushed into every widget, so each control is reset even
    // when its attribute is absent.
    v.fill(attibutes);
    Editsrc->setText(v.src);
    durationrow::show(SpinEditbegin, ComboBoxbegin, v.clipBegin);
    durationrow::show(SpinEditend, ComboBoxend, v.clipEnd);
    JvSpinEditspeed->setValue(v.speed);
    SpinEditrepeatCount->setValue(v.repeatCount);
    durationrow::show(SpinEditrepeatDur, ComboBoxrepeatDur, v.repeatDur);
    SpinEditsoundLevel->setValue(v.soundLevel);
}

QString TFormaudioattibuts::check()
{
    AudioAttributes v = read();
    const QString message = v.accept();
    // accept works on a copy, so the src is written back into the edit as accept left it, and
    // genattibute then reads it from there.
    Editsrc->setText(v.src);
    return message;
}

QString TFormaudioattibuts::genattibute()
{
    return read().tagContent();
}
