/*
 * Dialog for the media element. The xml:id, begin and end are free text edits. Repeat, sound level
 * and fade durations use number boxes, paired with unit combos, made by the durationrow helpers. A
 * MediaAttributes value carries the data: fillControls parses the held attributes into it and
 * shows it, and check and genattibute read the widgets back into a fresh one.
 */
#include "ssml/dialogs/tformmediaattibutes.h"

#include "ssml/dialogs/durationrow.h"
#include "ssml/dialogs/numberbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormmediaattibutes::TFormmediaattibutes(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormmediaattibutes"));
    setWindowTitle(QStringLiteral("media attibutes"));

    // Each edit is owned by the dialog and carries the given object name.
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    Editxmlid = edit("Editxmlid");
    Editbegin = edit("Editbegin");
    Editend = edit("Editend");
    SpinEditrepeatCount = durationrow::makeBox(this, QStringLiteral("SpinEditrepeatCount"), 0, 1);
    SpinEditrepeatDur = durationrow::makeBox(this, QStringLiteral("SpinEditrepeatDur"));
    ComboBoxrepeatDur = durationrow::makeUnits(this, QStringLiteral("ComboBoxrepeatDur"));
    SpinEditsoundLevel = durationrow::makeSoundLevelBox(this);
    SpinEditfadeInDur = durationrow::makeBox(this, QStringLiteral("SpinEditfadeInDur"));
    ComboBoxfadeInDur = durationrow::makeUnits(this, QStringLiteral("ComboBoxfadeInDur"));
    SpinEditfadeOutDur = durationrow::makeBox(this, QStringLiteral("SpinEditfadeOutDur"));
    ComboBoxfadeOutDur = durationrow::makeUnits(this, QStringLiteral("ComboBoxfadeOutDur"));

    auto *grid = new QGridLayout;
    int row = 0;
    const auto label = [this](const char *text) { return new QLabel(QLatin1String(text), this); };
    grid->addWidget(label("xml:id"), row, 0);
    grid->addWidget(Editxmlid, row++, 1, 1, 2);
    grid->addWidget(label("begin"), row, 0);
    grid->addWidget(Editbegin, row++, 1, 1, 2);
    grid->addWidget(label("end"), row, 0);
    grid->addWidget(Editend, row++, 1, 1, 2);
    // The audio dialog lays out these rows with this same helper.
    durationrow::addRepeatRows(grid, row, SpinEditrepeatCount, SpinEditrepeatDur, ComboBoxrepeatDur,
                               SpinEditsoundLevel);
    durationrow::addRow(grid, row, "fadeInDur", SpinEditfadeInDur, ComboBoxfadeInDur);
    durationrow::addRow(grid, row, "fadeOutDur", SpinEditfadeOutDur, ComboBoxfadeOutDur);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    finishLayout(main);
}

MediaAttributes TFormmediaattibutes::read() const
{
    MediaAttributes v;
    v.xmlId = Editxmlid->text();
    v.begin = Editbegin->text();
    v.end = Editend->text();
    v.repeatCount = SpinEditrepeatCount->value();
    // Each duration combines a box's number with its combo's unit.
    v.repeatDur = durationrow::read(SpinEditrepeatDur, ComboBoxrepeatDur);
    v.soundLevel = SpinEditsoundLevel->value();
    v.fadeInDur = durationrow::read(SpinEditfadeInDur, ComboBoxfadeInDur);
    v.fadeOutDur = durationrow::read(SpinEditfadeOutDur, ComboBoxfadeOutDur);
    return v;
}

void TFormmediaattibutes::fillControls()
{
    MediaAttributes v;
    v.fill(attibutes);
    // Every widget is set from a fresh value, so controls are reset even when their attribute is
    // absent.
    Editbegin->setText(v.begin);
    Editend->setText(v.end);
    Editxmlid->setText(v.xmlId);
    SpinEditrepeatCount->setValue(v.repeatCount);
    durationrow::show(SpinEditrepeatDur, ComboBoxrepeatDur, v.repeatDur);
    SpinEditsoundLevel->setValue(v.soundLevel);
    durationrow::show(SpinEditfadeInDur, ComboBoxfadeInDur, v.fadeInDur);
    durationrow::show(SpinEditfadeOutDur, ComboBoxfadeOutDur, v.fadeOutDur);
}

QString TFormmediaattibutes::check()
{
    MediaAttributes v = read();
    // check always returns empty text, so the dialog is always accepted. It only writes the id
    // back into the edit as accept left it in the copy.
    v.accept();
    Editxmlid->setText(v.xmlId);
    return {};
}

QString TFormmediaattibutes::genattibute()
{
    // The id edit is trimmed in place before reading, so the written id and the shown id agree
    // even if check has not run.
    Editxmlid->setText(Editxmlid->text().trimmed());
    return read().tagContent();
}
