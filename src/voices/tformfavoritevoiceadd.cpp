/*
 * Edits one favourite voice in a dialog: custom name, display order, language, voice type and sex,
 * a voice name looked up in the database for those three choices, an audio device profile, and
 * speed, pitch and volume each shown as a slider paired with a number box. The caller sets
 * myvoiceFavorite, calls setustart with mode "1" for a new voice or "-1" or "-2" for an edit,
 * where "-2" keeps Save as new, runs exec and then reads notcancel and customnameA. The slider and
 * box of each pair keep each other in step through boxChanged and sliderChanged, with spinname
 * marking the box being typed in. Button1Click checks the input, writes the voice through
 * favoritevoicestore and accepts only on success.
 */
#include "voices/tformfavoritevoiceadd.h"

#include "app/platform.h"
#include "app/unitcommon.h"
#include "data/tclasssqllite.h"
#include "ssml/dialogs/numberbox.h"
#include "voices/favoritevoicestore.h"
#include "voices/tvoicefavorite.h"
#include "voices/voicenumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace {

// Values stored in spinname while a box has focus; each equals the focusName that pair() gives for
// the same index.
const QString spinNames[3] = {QStringLiteral("spin1"), QStringLiteral("spin2"), QStringLiteral("spin3")};

// Ranges of the three number boxes and the matching slider offsets.
struct Range
{
    double minimum, maximum;
    int offset;
};
// Index 0 is speed, 1 pitch, 2 volume. The limits are the boxes' ranges and also the clamp used
// when a box is left and when saving; the pitch and volume offsets equal their sliders' starting
// positions, 2000 and 9600, for a value of 0.
constexpr Range ranges[3] = {{0.25, 4, 0}, {-20, 20, 2000}, {-96, 16, 9600}};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QStringList &items, const QRect &geometry)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->addItems(items);
    combo->setGeometry(geometry);
    return combo;
}

NumberBox *makeBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setSingleStep(0.01);
    box->setGeometry(geometry);
    return box;
}

QSlider *makeSlider(QWidget *parent, const char *name, int maximum, int position, const QRect &geometry)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, maximum);
    slider->setValue(position);
    slider->setSingleStep(1);
    // A page is a tenth of the range: 40, 400 and 1120 steps for the three sliders.
    slider->setPageStep(maximum / 10);
    slider->setGeometry(geometry);
    return slider;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // All buttons share one row at y 256; setustart moves OK and Cancel when Save as new is
    // hidden.
    button->setGeometry(left, 256, 75, 25);
    return button;
}

} // namespace

TFormFavoritevoiceadd::TFormFavoritevoiceadd(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormFavoritevoiceadd"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    setFixedSize(554, 308);
    setWindowTitle(QStringLiteral("New favorite voice"));

    // Two columns of labelled controls, as the form was designed.
    const int labelLeft = 12, controlLeft = 124, rightLabelLeft = 292, rightControlLeft = 386;
    // Rows are 32 pixels apart from y 16: row 1 at 16, row 4 at 112, so the sliders start at row
    // 5's 144 plus 4.
    auto rowTop = [](int row) { return 16 + (row - 1) * 32; };

    makeLabel(this, "Label1", QStringLiteral("Custome name"), QRect(labelLeft, rowTop(1) + 3, 110, 16));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(controlLeft, rowTop(1), 156, 21);
    makeLabel(this, "Label2", QStringLiteral("Display order"), QRect(rightLabelLeft, rowTop(1) + 3, 90, 16));
    JvSpinEdit4 = makeBox(this, "JvSpinEdit4", QRect(rightControlLeft, rowTop(1), 156, 21));
    JvSpinEdit4->setValue(0);

    makeLabel(this, "Label3", QStringLiteral("Language"), QRect(labelLeft, rowTop(2) + 3, 110, 16));
    ComboBox1 = makeCombo(this, "ComboBox1", {}, QRect(controlLeft, rowTop(2), 156, 21));
    ComboBox1->setMaxVisibleItems(16);
    makeLabel(this, "Label4", QStringLiteral("Voice type"), QRect(rightLabelLeft, rowTop(2) + 3, 90, 16));
    ComboBox4 = makeCombo(this, "ComboBox4", {QStringLiteral("Standard"), QStringLiteral("Wavenet")},
                          QRect(rightControlLeft, rowTop(2), 156, 21));
    ComboBox4->setCurrentIndex(0);

    makeLabel(this, "Label5", QStringLiteral("Voice sex"), QRect(labelLeft, rowTop(3) + 3, 110, 16));
    ComboBox2 = makeCombo(this, "ComboBox2", {QStringLiteral("Female"), QStringLiteral("Male")},
                          QRect(controlLeft, rowTop(3), 156, 21));
    ComboBox2->setCurrentIndex(0);
    makeLabel(this, "Label6", QStringLiteral("Voice name"), QRect(rightLabelLeft, rowTop(3) + 3, 90, 16));
    ComboBox3 = makeCombo(this, "ComboBox3", {}, QRect(rightControlLeft, rowTop(3), 156, 21));

    makeLabel(this, "Label7", QStringLiteral("Audio device profile"), QRect(labelLeft, rowTop(4) + 3, 110, 16));
    ComboBox5 = makeCombo(this, "ComboBox5", audioDeviceProfiles(), QRect(controlLeft, rowTop(4), 262, 21));
    ComboBox5->setCurrentIndex(0);

    const int sliderTop = rowTop(5) + 4;
    const char *captions[3] = {"Speed", "Pitch", "Volume"};
    const char *notes[3] = {"[0.25, 4.0]. 1.0 is the normal", " [-20.0, 20.0]. 0 is the normal",
                            " [-96.0, 16.0]. 0 is the normal"};
    const char *labelNames[3] = {"Label8", "Label9", "Label10"};
    const char *noteNames[3] = {"Label11", "Label12", "Label13"};
    const char *sliderNames[3] = {"TrackBar1", "TrackBar2", "TrackBar3"};
    const char *boxNames[3] = {"JvSpinEdit1", "JvSpinEdit2", "JvSpinEdit3"};
    // Each maximum and start lines up with the box range at a hundred slider steps per unit,
    // shifted by the offset: volume -96 gives 0, 16 gives 11200, and 0 gives the start 9600.
    const int sliderMaximum[3] = {400, 4000, 11200};
    const int sliderStart[3] = {100, 2000, 9600};
    const double boxStart[3] = {1, 0, 0};
    QSlider *sliders[3];
    NumberBox *boxes[3];
    for (int i = 0; i < 3; ++i) {
        const int top = sliderTop + i * 36;
        makeLabel(this, labelNames[i], QLatin1String(captions[i]), QRect(labelLeft, top + 3, 110, 16));
        sliders[i] =
            makeSlider(this, sliderNames[i], sliderMaximum[i], sliderStart[i], QRect(controlLeft, top, 196, 24));
        // Speed's slider stops at 25, in line with the box minimum of 0.25; the start 100 set
        // before is inside both ranges.
        if (i == 0)
            sliders[i]->setMinimum(25);
        boxes[i] = makeBox(this, boxNames[i], QRect(326, top + 1, 80, 21));
        boxes[i]->setRange(ranges[i].minimum, ranges[i].maximum);
        // Setting the start values here, before the signals are connected below, moves no slider.
        boxes[i]->setValue(boxStart[i]);
        makeLabel(this, noteNames[i], QLatin1String(notes[i]), QRect(412, top + 3, 140, 16));
    }
    TrackBar1 = sliders[0];
    TrackBar2 = sliders[1];
    TrackBar3 = sliders[2];
    JvSpinEdit1 = boxes[0];
    JvSpinEdit2 = boxes[1];
    JvSpinEdit3 = boxes[2];

    Button1 = makeButton(this, "Button1", QStringLiteral("OK"), 109);
    Button3 = makeButton(this, "Button3", QStringLiteral("Save as new"), 245);
    Button2 = makeButton(this, "Button2", QStringLiteral("Cancel"), 394);
    Button1->setDefault(true);

    // Only language, sex and type refill the voice names; activated fires on user choices, not on
    // setCurrentIndex, so setustart refills the names itself.
    for (QComboBox *pick : {ComboBox1, ComboBox2, ComboBox4})
        connect(pick, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
    connect(TrackBar3, &QSlider::valueChanged, this, [this] { TrackBar3Change(); });
    connect(JvSpinEdit1, &NumberBox::valueChanged, this, [this] { JvSpinEdit1Change(); });
    connect(JvSpinEdit1, &NumberBox::entered, this, [this] { JvSpinEdit1Enter(); });
    connect(JvSpinEdit1, &NumberBox::left, this, [this] { JvSpinEdit1Exit(); });
    connect(JvSpinEdit2, &NumberBox::valueChanged, this, [this] { JvSpinEdit2Change(); });
    connect(JvSpinEdit2, &NumberBox::entered, this, [this] { JvSpinEdit2Enter(); });
    connect(JvSpinEdit2, &NumberBox::left, this, [this] { JvSpinEdit2Exit(); });
    connect(JvSpinEdit3, &NumberBox::valueChanged, this, [this] { JvSpinEdit3Change(); });
    connect(JvSpinEdit3, &NumberBox::entered, this, [this] { JvSpinEdit3Enter(); });
    connect(JvSpinEdit3, &NumberBox::left, this, [this] { JvSpinEdit3Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Save as new runs the same handler as OK; whether it inserts or updates is decided by the
    // mode kept in ifadd.
    connect(Button3, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    Edit1->setFocus();
    FormCreate();
}

void TFormFavoritevoiceadd::FormCreate()
{
    // Anything but "1" tells the caller nothing was saved, which is what a cancel or a closed
    // window leaves.
    notcancel = QStringLiteral("-1");
}

void TFormFavoritevoiceadd::selectText(QComboBox *combo, const QString &text, Qt::CaseSensitivity cs)
{
    int found = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, cs) == 0) {
            found = i;
            break;
        }
    }
    // The first match wins; with no match the index becomes -1 and the box shows no choice.
    combo->setCurrentIndex(found);
}

void TFormFavoritevoiceadd::setustart(const QString &mode)
{
    // The mode is kept for Button1Click, where only "1" inserts.
    ifadd = mode;
    ComboBox1->clear();
    // The languages are reloaded on each call, so any earlier choice is dropped before the voice's
    // language is matched.
    ComboBox1->addItems(Unitcommon::languagelist);

    if (mode == QLatin1String("1") || mode == QLatin1String("-1")) {
        Button3->hide();
        // With Save as new hidden, OK and Cancel are moved apart to spread over the row.
        Button1->move(136, Button1->y());
        Button2->move(312, Button2->y());
    }

    if (mode != QLatin1String("1")) {
        const TvoiceFavorite empty;
        // A null myvoiceFavorite edits a default-constructed voice instead of dereferencing null.
        const TvoiceFavorite &voice = myvoiceFavorite ? *myvoiceFavorite : empty;
        // Every number is read before anything is shown, so a voice whose
        // numbers do not read fails as a whole.
        const double order = voicenumbers::read(voice.orderid);
        const double speed = voicenumbers::read(voice.speakingRate);
        const double pitch = voicenumbers::read(voice.pitch);
        const double volume = voicenumbers::read(voice.volumeGainDb);

        setWindowTitle(QStringLiteral("Edit favorite voice"));
        Edit1->setText(voice.customname);
        JvSpinEdit4->setValue(order);
        selectText(ComboBox1, voice.language, Qt::CaseInsensitive);
        selectText(ComboBox4, voice.Voice_type, Qt::CaseInsensitive);
        selectText(ComboBox2, voice.Voice_sex, Qt::CaseInsensitive);
        // Names are refilled after language, type and sex are set, since the name list depends on
        // those three choices.
        fillvoicenames();
        // An empty stored name keeps the first entry that fillvoicenames picked; a name not in the
        // list leaves no choice, which Button1Click then refuses.
        if (!voice.Voice_name.isEmpty())
            selectText(ComboBox3, voice.Voice_name, Qt::CaseSensitive);
        selectText(ComboBox5, voice.Voice_Profiles, Qt::CaseSensitive);
        JvSpinEdit1->setValue(speed);
        JvSpinEdit2->setValue(pitch);
        JvSpinEdit3->setValue(volume);
    } else {
        JvSpinEdit1->setValue(1);
        JvSpinEdit2->setValue(0);
        JvSpinEdit3->setValue(0);
        setWindowTitle(QStringLiteral("New favorite voice"));
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
        fillvoicenames();
    }
}

void TFormFavoritevoiceadd::fillvoicenames()
{
    QStringList names;
    // When the query does not return 1, the earlier names stay in the box instead of being
    // cleared.
    if (TclassSqlLite().getvoicenamelist(ComboBox1->currentText(), ComboBox4->currentText(), ComboBox2->currentText(),
                                         names) == 1) {
        ComboBox3->clear();
        ComboBox3->addItems(names);
    }
    if (ComboBox3->count() > 0)
        ComboBox3->setCurrentIndex(0);
}

void TFormFavoritevoiceadd::ComboBox1Select()
{
    fillvoicenames();
}

TFormFavoritevoiceadd::Pair TFormFavoritevoiceadd::pair(int index) const
{
    switch (index) {
    case 0:
        // Each pair holds a slider, its box, the spinname value meaning that box has focus, and
        // the slider offset.
        return {TrackBar1, JvSpinEdit1, "spin1", ranges[0].offset};
    case 1:
        return {TrackBar2, JvSpinEdit2, "spin2", ranges[1].offset};
    default:
        return {TrackBar3, JvSpinEdit3, "spin3", ranges[2].offset};
    }
}

void TFormFavoritevoiceadd::boxChanged(int index)
{
    const Pair p = pair(index);
    // Any box change moves the slider; the check keeps an equal position from being set again.
    const int position = voicenumbers::sliderPosition(p.box->value(), p.offset);
    if (position != p.slider->value())
        p.slider->setValue(position); // the slider stops at its nearer end
}

void TFormFavoritevoiceadd::sliderChanged(int index)
{
    const Pair p = pair(index);
    // While the user types in the box, the box keeps exactly what was typed.
    if (spinname == QLatin1String(p.focusName))
        return;
    // Without the guard above, the slider move made by boxChanged would write its own converted
    // value back over the typed one.
    const double v = voicenumbers::sliderValue(p.slider->value(), p.offset);
    // Comparing first keeps an unchanged value from setting the box and starting another round of
    // change signals.
    if (v != p.box->value())
        p.box->setValue(v);
}

void TFormFavoritevoiceadd::boxEntered(int index)
{
    // Marks this box as the one being typed in until boxLeft clears the mark.
    spinname = spinNames[index];
}

void TFormFavoritevoiceadd::boxLeft(int index)
{
    const Pair p = pair(index);
    // Leaving a box pulls its value into the range through leftValue; spinname is cleared only
    // after the value is set, so sliderChanged still ignores this pair while that happens.
    p.box->setValue(voicenumbers::leftValue(p.box->value(), ranges[index].minimum, ranges[index].maximum));
    spinname.clear();
}

// These handlers only forward to the shared pair code, with index 0 for speed, 1 for pitch and 2
// for volume.
void TFormFavoritevoiceadd::TrackBar1Change()
{
    sliderChanged(0);
}
void TFormFavoritevoiceadd::TrackBar2Change()
{
    sliderChanged(1);
}
void TFormFavoritevoiceadd::TrackBar3Change()
{
    sliderChanged(2);
}
void TFormFavoritevoiceadd::JvSpinEdit1Change()
{
    boxChanged(0);
}
void TFormFavoritevoiceadd::JvSpinEdit1Enter()
{
    boxEntered(0);
}
void TFormFavoritevoiceadd::JvSpinEdit1Exit()
{
    boxLeft(0);
}
void TFormFavoritevoiceadd::JvSpinEdit2Change()
{
    boxChanged(1);
}
void TFormFavoritevoiceadd::JvSpinEdit2Enter()
{
    boxEntered(1);
}
void TFormFavoritevoiceadd::JvSpinEdit2Exit()
{
    boxLeft(1);
}
void TFormFavoritevoiceadd::JvSpinEdit3Change()
{
    boxChanged(2);
}
void TFormFavoritevoiceadd::JvSpinEdit3Enter()
{
    boxEntered(2);
}
void TFormFavoritevoiceadd::JvSpinEdit3Exit()
{
    boxLeft(2);
}

void TFormFavoritevoiceadd::Button1Click()
{
    // The name is trimmed of spaces and control characters and written back, so the empty check
    // and the saved name both use the trimmed text.
    Edit1->setText(Unitcommon::trimSpaceAndControl(Edit1->text()));
    if (Edit1->text().isEmpty()) {
        platform::prompter().showMessage(QStringLiteral("Please input the custom name, so that you find it quickly!"));
        return;
    }
    // -1 means no voice name is chosen, as after an unmatched edit or an empty name list.
    if (ComboBox3->currentIndex() < 0) {
        platform::prompter().showMessage(QStringLiteral("Please select a voice name!"));
        return;
    }

    // Only mode "1" inserts; both edit modes update, Save as new included.
    const bool adding = ifadd == QLatin1String("1");
    TvoiceFavorite voice;
    voice.customname = Edit1->text();
    voice.language = ComboBox1->currentText();
    voice.Voice_sex = ComboBox2->currentText();
    voice.Voice_type = ComboBox4->currentText();
    voice.Voice_name = ComboBox3->currentText();
    // A box saved with Enter still has the focus and may hold a typed value
    // outside its range; the service must never get one.
    NumberBox *boxes[3] = {JvSpinEdit1, JvSpinEdit2, JvSpinEdit3};
    QString *fields[3] = {&voice.speakingRate, &voice.pitch, &voice.volumeGainDb};
    for (int i = 0; i < 3; ++i)
        *fields[i] =
            voicenumbers::write(voicenumbers::leftValue(boxes[i]->value(), ranges[i].minimum, ranges[i].maximum));
    voice.Voice_Profiles = ComboBox5->currentText();
    voice.orderid = voicenumbers::write(JvSpinEdit4->value());
    if (!adding && myvoiceFavorite)
        voice.Id = myvoiceFavorite->Id;

    // A failed save keeps the dialog open with notcancel unchanged, so the user can try another
    // name.
    if (favoritevoicestore::save(voice, adding) != 1) {
        platform::prompter().showMessage(
            adding ? QStringLiteral("Cannnot add the new favorite voice. The custom name must be unique!")
                   : QStringLiteral("cannnot save the favorite voice changes. The custom name must be unique!"));
        return;
    }
    notcancel = QStringLiteral("1");
    // customnameA lets the opener find and select the saved voice by its name.
    customnameA = Edit1->text();
    accept();
}

void TFormFavoritevoiceadd::Button2Click()
{
    // Cancel closes without saving; notcancel keeps the "-1" set by FormCreate.
    reject();
}

void TFormFavoritevoiceadd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog opens in the middle of the screen, not over its opener.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
