/*
 * Dialog for the prosody element: one group box each for rate, pitch and volume, holding a radio
 * per mode, a keyword combo, a number box and a unit label. The widgets' contents come from
 * ProsodyAttributes' tables, and a ProsodyAttributes value carries the data between the widgets
 * and the attribute text. Clicking a radio calls applyMode, which shows either the keyword combo
 * or the number box and sets the box's decimals and limits for that mode. read, fillControls,
 * check and genattibute all work through currentMode and each group's controls.
 */
#include "ssml/dialogs/tformprosodyattibute.h"

#include "ssml/dialogs/numberbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFormProsodyAttibute::TFormProsodyAttibute(QWidget *parent)
    : AttributeDialog(parent)
{
    setObjectName(QStringLiteral("TFormProsodyAttibute"));
    setWindowTitle(QStringLiteral("Prosody attibutes"));

    auto *main = new QVBoxLayout(this);
    // Each list of names and captions must hold as many entries as the group has modes, in the
    // same order, because makeGroup indexes them by mode position.
    main->addWidget(makeGroup(
        Group::Rate, QStringLiteral("rate"), {QStringLiteral("RadioButtonRate1"), QStringLiteral("RadioButtonRate2")},
        {QStringLiteral("Relative"), QStringLiteral("Percentage")}, QStringLiteral("ComboBoxRate"),
        QStringLiteral("JvSpinEditrate"), QStringLiteral("Labelrate")));
    main->addWidget(
        makeGroup(Group::Pitch, QStringLiteral("pitch"),
                  {QStringLiteral("Radiopitch1"), QStringLiteral("Radiopitch2"), QStringLiteral("Radiopitch3")},
                  {QStringLiteral("Relative"), QStringLiteral("Percentage"), QStringLiteral("Semitones")},
                  QStringLiteral("ComboBoxpitch"), QStringLiteral("JvSpinEditpitch"), QStringLiteral("LabelPitch")));
    main->addWidget(makeGroup(Group::Volume, QStringLiteral("volume"),
                              {QStringLiteral("RadioButtonvolum1"), QStringLiteral("RadioButtonvolum2")},
                              {QStringLiteral("Relative"), QStringLiteral("Number")}, QStringLiteral("ComboBoxvolume"),
                              QStringLiteral("JvSpinEditvolume"), QStringLiteral("Labelvolume")));
    finishLayout(main);

    // The named members are copies of the pointers held in each group's controls, so they are
    // valid only after makeGroup has run for that group.
    RadioButtonRate1 = controls(Group::Rate).radios[0];
    RadioButtonRate2 = controls(Group::Rate).radios[1];
    ComboBoxRate = controls(Group::Rate).keywords;
    JvSpinEditrate = controls(Group::Rate).number;
    Labelrate = controls(Group::Rate).unit;
    Radiopitch1 = controls(Group::Pitch).radios[0];
    Radiopitch2 = controls(Group::Pitch).radios[1];
    Radiopitch3 = controls(Group::Pitch).radios[2];
    ComboBoxpitch = controls(Group::Pitch).keywords;
    JvSpinEditpitch = controls(Group::Pitch).number;
    LabelPitch = controls(Group::Pitch).unit;
    RadioButtonvolum1 = controls(Group::Volume).radios[0];
    RadioButtonvolum2 = controls(Group::Volume).radios[1];
    ComboBoxvolume = controls(Group::Volume).keywords;
    JvSpinEditvolume = controls(Group::Volume).number;
    Labelvolume = controls(Group::Volume).unit;

    // Starting every group in Relative checks its first radio and hides its number box and unit.
    for (Group g : {Group::Rate, Group::Pitch, Group::Volume})
        applyMode(g, Mode::Relative);
}

QGroupBox *TFormProsodyAttibute::makeGroup(Group group, const QString &title, const QStringList &radioNames,
                                           const QStringList &radioCaptions, const QString &comboName,
                                           const QString &boxName, const QString &labelName)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(QStringLiteral("GroupBox") + title);
    GroupControls &c = controls(group);

    auto *radioRow = new QHBoxLayout;
    const QList<Mode> &modes = ProsodyAttributes::modes(group);
    for (qsizetype i = 0; i < modes.size(); ++i) {
        auto *radio = new QRadioButton(radioCaptions[i], box);
        radio->setObjectName(radioNames[i]);
        const Mode mode = modes[i];
        // Each radio carries its own group and mode, so a click switches only that group.
        connect(radio, &QRadioButton::clicked, this, [this, group, mode] { applyMode(group, mode); });
        radioRow->addWidget(radio);
        c.radios << radio;
    }
    radioRow->addStretch();

    c.keywords = new QComboBox(box);
    c.keywords->setObjectName(comboName);
    c.keywords->addItems(ProsodyAttributes::keywords(group));
    c.keywords->setCurrentIndex(0);
    c.keywords->setMinimumWidth(120);

    c.number = new NumberBox(box);
    c.number->setObjectName(boxName);
    c.number->setField(ProsodyAttributes::numberField(group, Mode::Relative));
    // The step matches the decimals: whole steps for rate, hundredths for pitch and volume.
    c.number->setSingleStep(group == Group::Rate ? 1 : 0.01);

    c.unit = new QLabel(box);
    c.unit->setObjectName(labelName);

    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(c.keywords);
    valueRow->addWidget(c.number);
    valueRow->addWidget(c.unit);
    valueRow->addStretch();

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(radioRow);
    layout->addLayout(valueRow);
    return box;
}

void TFormProsodyAttibute::applyMode(Group group, Mode mode)
{
    GroupControls &c = controls(group);
    const qsizetype i = ProsodyAttributes::modes(group).indexOf(mode);
    // A mode the group does not offer checks no radio, but still sets the visibility, the unit and
    // the field.
    if (i >= 0)
        c.radios[i]->setChecked(true);
    const bool relative = mode == Mode::Relative;
    c.keywords->setVisible(relative);
    c.number->setVisible(!relative);
    c.unit->setVisible(!relative);
    c.unit->setText(ProsodyAttributes::unitLabel(mode));
    // The field is set here, so a value set after this call meets the mode's decimals and limits.
    c.number->setField(ProsodyAttributes::numberField(group, mode));
}

TFormProsodyAttibute::Mode TFormProsodyAttibute::currentMode(Group group) const
{
    const GroupControls &c = controls(group);
    const QList<Mode> &modes = ProsodyAttributes::modes(group);
    for (qsizetype i = 0; i < c.radios.size(); ++i)
        if (c.radios[i]->isChecked())
            return modes[i];
    // With no radio checked, the group reads as Relative.
    return Mode::Relative;
}

ProsodyAttributes TFormProsodyAttibute::read() const
{
    ProsodyAttributes v;
    for (Group g : {Group::Rate, Group::Pitch, Group::Volume}) {
        const GroupControls &c = controls(g);
        v[g].mode = currentMode(g);
        // Both the keyword and the number are read whatever the mode, so the hidden control's
        // value is kept in the result.
        v[g].keywordIndex = c.keywords->currentIndex();
        v[g].number = c.number->value();
    }
    return v;
}

void TFormProsodyAttibute::fillControls()
{
    // Starting from read() means each group keeps its current keyword when the attribute sets a
    // number, and its current number when it sets a keyword, because fill changes only what the
    // attribute gives.
    ProsodyAttributes v = read();
    v.fill(attibutes);
    for (Group g : {Group::Pitch, Group::Volume, Group::Rate}) {
        GroupControls &c = controls(g);
        // The mode is applied before the number is set, so the box already has that mode's field.
        // For example, pitch "+6.5st" checks Semitones, shows "st" and puts 6.5 into a box limited
        // to -20 to 20.
        applyMode(g, v[g].mode);
        c.keywords->setCurrentIndex(v[g].keywordIndex);
        c.number->setValue(v[g].number);
    }
}

QString TFormProsodyAttibute::check()
{
    return read().accept();
}

QString TFormProsodyAttibute::genattibute()
{
    return read().tagContent();
}
