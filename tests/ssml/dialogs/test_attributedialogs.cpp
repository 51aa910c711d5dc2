/*
 * Exercises the SSML attribute dialogs with QtTest. Every row of the shared case table is pushed
 * through the real dialog, first as is and then again under a German locale. Other tests check
 * each dialog's class name, caption, named controls and combo lists, and how controls show or hide
 * as modes change. The NumberBox tests cover its point-only display, its filtering of typed keys,
 * clamping when focus leaves, and stepping. The editElementAttributes tests block in a modal loop,
 * so each arms a whenModal callback before the call; the callback then clicks OK or Cancel from
 * inside that loop.
 */
#include "attributecases.h"
#include "ssml/dialogs/attributedialog.h"
#include "ssml/dialogs/editattributes.h"
#include "ssml/dialogs/numberbox.h"
#include "ssml/dialogs/tformaudioattibuts.h"
#include "ssml/dialogs/tformbreakatti.h"
#include "ssml/dialogs/tformprosodyattibute.h"
#include "ssml/dialogs/tformsayasattibutes.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs f on the modal dialog as soon as one is open. A dialog that f left open
// (a failed check returns early) is cancelled so the test cannot hang.
void whenModal(std::function<void(QWidget *)> f)
{
    // A zero-delay single shot runs only once control returns to the event loop. That happens
    // inside the dialog's exec(), after the caller has blocked.
    QTimer::singleShot(0, qApp, [f]() {
        // Returns null until the dialog has actually been shown modally.
        QWidget *w = qApp->activeModalWidget();
        if (!w) {
            // Re-queues itself, so it polls once per event-loop pass until a modal widget appears.
            whenModal(f);
            return;
        }
        // A QVERIFY failing inside f only returns from the lambda. The outcome is checked again
        // after the blocking call returns.
        f(w);
        // The isVisible check skips dialogs that f already closed with OK or Cancel, so only a
        // dialog f left open gets rejected. qobject_cast yields null for a modal widget that is
        // not a QDialog.
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    });
}

// Looks a control up by objectName among all descendants, recursively by default. It returns null
// if none matches.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Selects what the box shows and types text over it.
void typeInto(NumberBox *box, const QString &text)
{
    // Ctrl+A selects all current text, so the following keystrokes replace the old value instead
    // of appending to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Characters are sent one key event at a time, so the box's filtering applies to each
    // keystroke as a user would type it.
    QTest::keyClicks(box, text);
}

// Swaps QLocale's default for the lifetime of the object and restores it on destruction. Restoring
// still happens when a QVERIFY returns from the test early.
class LocaleScope
{
public:
    // m_before is default-constructed before this body runs, so it captures the previous default
    // before setDefault replaces it.
    explicit LocaleScope(const QLocale &l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_before); }

private:
    // A default-constructed QLocale copies the default in force at construction time.
    QLocale m_before;
};

} // namespace

// QtTest runs these private slots in declaration order. A slot ending in _data supplies the rows
// for the slot of the same name.
class TestAttributeDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    // Reuses the full case table, so every round trip is repeated with a comma as the decimal
    // point.
    void roundTripUnderGermanLocale_data() { roundTrip_data(); }
    void roundTripUnderGermanLocale();

    void controls_data();
    void controls();
    void lists();

    void sayAsSwitchesRows();
    void prosodyModeSwitch();

    void numberBoxShowsDecimalsWithAPoint();
    void numberBoxLimitsApplyWhenLeft();
    void numberBoxUnderGermanLocale();
    void numberBoxSteps();

    void commandCancelChangesNothing();
    void commandBreakStrongStaysSelfClosing();
    void commandProsodyLoudKeepsRateAndPitch();
    void commandSelfClosingAudioKeepsSlash();
    void commandNoDialogForOtherElements();
    void commandRefusedOkKeepsDialogOpen_data();
    void commandRefusedOkKeepsDialogOpen();
    void commandSayAsSwitchToCardinal();
    void commandTypedNumbersUnderGermanLocale();
};

// ---- setattibutes -> genattibute through the real dialogs -----------------

void TestAttributeDialogs::roundTrip_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("content");
    // Each case becomes one data row, labelled by its name.
    for (const AttributeCase &c : attributeCases())
        QTest::newRow(c.name) << c.element << c.rows << c.content;
}

void TestAttributeDialogs::roundTrip()
{
    QFETCH(QString, element);
    QFETCH(QStringList, rows);
    QFETCH(QString, content);
    // Returns an owning smart pointer, or null for elements without a dialog.
    const auto dialog = createAttributeDialog(element);
    QVERIFY(dialog);
    // Fills the controls from the rows while the dialog is never shown.
    dialog->setattibutes(rows);
    // The dialog keeps the rows exactly as given, unparsed.
    QCOMPARE(dialog->attibutes, rows);
    // ifok stays empty because no OK was clicked.
    QCOMPARE(dialog->ifok, QString());
    // genattibute reads the controls' current state back into tag content.
    QCOMPARE(dialog->genattibute(), content);
}

void TestAttributeDialogs::roundTripUnderGermanLocale()
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Guards that the locale really switched; otherwise the German run would silently repeat the
    // plain one.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // Calling roundTrip directly works because QFETCH reads the data row that is current for this
    // slot.
    roundTrip();
}

// ---- controls, captions and lists --------------------------------------

void TestAttributeDialogs::controls_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("controls"); // "objectName:QtClass"

    // Each control is given as "objectName:QtClass" and checked by name and by inheritance.
    QTest::newRow("say-as") << "say-as"
                            << "TFormSayAsAttibutes"
                            << "say-as"
                            << QStringList{"ComboBox1:QComboBox", "Panel1:QWidget", "EditFormat:QLineEdit",
                                           "Label3:QLabel", "ComboBox2:QComboBox"};
    QTest::newRow("emphasis") << "emphasis"
                              << "TFormEmphasisattibute"
                              << "emphasis attibutes" << QStringList{"ComboBox1:QComboBox"};
    QTest::newRow("sub") << "sub"
                         << "TFormsubattibute"
                         << "sub attibutes" << QStringList{"Edit1:QLineEdit"};
    QTest::newRow("break") << "break"
                           << "TFormbreakatti"
                           << "break attibutes"
                           << QStringList{"SpinEdit1:NumberBox", "ComboBoxUnit:QComboBox", "ComboBox1:QComboBox"};
    QTest::newRow("prosody") << "prosody"
                             << "TFormProsodyAttibute"
                             << "Prosody attibutes"
                             << QStringList{"RadioButtonRate1:QRadioButton",
                                            "RadioButtonRate2:QRadioButton",
                                            "ComboBoxRate:QComboBox",
                                            "JvSpinEditrate:NumberBox",
                                            "Labelrate:QLabel",
                                            "Radiopitch1:QRadioButton",
                                            "Radiopitch2:QRadioButton",
                                            "Radiopitch3:QRadioButton",
                                            "ComboBoxpitch:QComboBox",
                                            "JvSpinEditpitch:NumberBox",
                                            "LabelPitch:QLabel",
                                            "RadioButtonvolum1:QRadioButton",
                                            "RadioButtonvolum2:QRadioButton",
                                            "ComboBoxvolume:QComboBox",
                                            "JvSpinEditvolume:NumberBox",
                                            "Labelvolume:QLabel"};
    QTest::newRow("audio") << "audio"
                           << "TFormaudioattibuts"
                           << "Formaudioattibuts"
                           << QStringList{"Editsrc:QLineEdit",           "SpinEditbegin:NumberBox",
                                          "ComboBoxbegin:QComboBox",     "SpinEditend:NumberBox",
                                          "ComboBoxend:QComboBox",       "SpinEditrepeatCount:NumberBox",
                                          "SpinEditrepeatDur:NumberBox", "ComboBoxrepeatDur:QComboBox",
                                          "JvSpinEditspeed:NumberBox",   "SpinEditsoundLevel:NumberBox"};
    // Media's begin and end are free-text line edits, which is why values such as "q1.end+1s" pass
    // through unchanged.
    QTest::newRow("media")
        << "media"
        << "TFormmediaattibutes"
        << "media attibutes"
        << QStringList{"Editxmlid:QLineEdit",           "Editbegin:QLineEdit",         "Editend:QLineEdit",
                       "SpinEditrepeatCount:NumberBox", "SpinEditrepeatDur:NumberBox", "ComboBoxrepeatDur:QComboBox",
                       "SpinEditsoundLevel:NumberBox",  "SpinEditfadeInDur:NumberBox", "ComboBoxfadeInDur:QComboBox",
                       "SpinEditfadeOutDur:NumberBox",  "ComboBoxfadeOutDur:QComboBox"};
}

void TestAttributeDialogs::controls()
{
    QFETCH(QString, element);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QStringList, controls);
    const auto dialog = createAttributeDialog(element);
    QVERIFY(dialog);
    // The moc class name and the objectName must both equal the class name given in the row.
    QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), className);
    QCOMPARE(dialog->objectName(), className);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->okButton()->text(), QStringLiteral("Ok"));
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    for (const QString &entry : controls) {
        // Text before the first colon is the object name.
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon is the class name passed to inherits().
        const QByteArray type = entry.section(QLatin1Char(':'), 1).toLatin1();
        // findChildren searches recursively. Requiring exactly one match also keeps the names
        // unique within a dialog.
        const QList<QWidget *> found = dialog->findChildren<QWidget *>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
        // inherits() consults the meta-object, so a subclass of the listed class also passes.
        QVERIFY2(found.first()->inherits(type.constData()), qPrintable(name));
    }
}

void TestAttributeDialogs::lists()
{
    // Collects every item text in order, including blank items.
    const auto items = [](QComboBox *box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    // The unit list shared by audio and media; break's unit list lacks "h".
    const QStringList units{"ms", "s", "min", "h"};

    TFormSayAsAttibutes sayAs;
    QCOMPARE(items(sayAs.ComboBox1), (QStringList{"cardinal", "ordinal", "characters", "fraction", "expletive", "unit",
                                                  "verbatim", "date", "time", "telephone"}));
    // The first item, cardinal, is selected when no rows have been set.
    QCOMPARE(sayAs.ComboBox1->currentText(), QStringLiteral("cardinal"));
    // The leading blank item means no detail, which is why "detail=" and the unlisted "detail=3"
    // write nothing.
    QCOMPARE(items(sayAs.ComboBox2), (QStringList{"", "1", "2"}));

    const auto emphasis = createAttributeDialog(QStringLiteral("emphasis"));
    QCOMPARE(items(child<QComboBox>(emphasis.get(), "ComboBox1")),
             (QStringList{"strong", "moderate", "none", "reduced"}));

    TFormbreakatti brk;
    QCOMPARE(items(brk.ComboBoxUnit), (QStringList{"ms", "s", "min"}));
    QCOMPARE(brk.ComboBoxUnit->currentText(), QStringLiteral("ms"));
    // The blank first item means no strength.
    QCOMPARE(items(brk.ComboBox1), (QStringList{"", "none", "x-weak", "weak", "medium", "strong", "x-strong"}));
    QCOMPARE(brk.SpinEdit1->value(), 0.0);
    // Shows "0" rather than the "0.00" a default NumberBox would show.
    QCOMPARE(brk.SpinEdit1->text(), QStringLiteral("0"));
    QVERIFY(!brk.SpinEdit1->hasLimits());

    TFormProsodyAttibute prosody;
    // "default " carries a trailing space, so the row "rate=default" matches no item while
    // choosing this entry from the list writes it with the space (see prosodyModeSwitch).
    QCOMPARE(items(prosody.ComboBoxRate), (QStringList{"", "default ", "x-slow", "slow", "medium", "fast", "x-fast"}));
    QCOMPARE(items(prosody.ComboBoxpitch), (QStringList{"", "default", "x-low", "low", "medium", "high", "x-high"}));
    QCOMPARE(items(prosody.ComboBoxvolume),
             (QStringList{"", "default", "silent", "x-soft", "soft", "medium", "loud", "x-loud"}));
    QCOMPARE(prosody.RadioButtonRate2->text(), QStringLiteral("Percentage"));
    QCOMPARE(prosody.Radiopitch3->text(), QStringLiteral("Semitones"));
    QCOMPARE(prosody.RadioButtonvolum2->text(), QStringLiteral("Number"));

    TFormaudioattibuts audio;
    for (QComboBox *box : {audio.ComboBoxbegin, audio.ComboBoxend, audio.ComboBoxrepeatDur}) {
        QCOMPARE(items(box), units);
        QCOMPARE(box->currentText(), QStringLiteral("ms"));
    }
    // These limits produce the "+40dB" clamp in the audio cases.
    QCOMPARE(audio.SpinEditsoundLevel->minimum(), -40.0);
    QCOMPARE(audio.SpinEditsoundLevel->maximum(), 40.0);
    QCOMPARE(audio.SpinEditbegin->decimals(), 2);
    QCOMPARE(audio.SpinEditbegin->singleStep(), 0.01);
    QCOMPARE(audio.SpinEditrepeatCount->decimals(), 0);
    // Speed starts at 100, the value that the audio cases leave unwritten.
    QCOMPARE(audio.JvSpinEditspeed->text(), QStringLiteral("100.00"));

    const auto media = createAttributeDialog(QStringLiteral("media"));
    for (const char *name : {"ComboBoxrepeatDur", "ComboBoxfadeInDur", "ComboBoxfadeOutDur"})
        QCOMPARE(items(child<QComboBox>(media.get(), name)), units);
}

// ---- switching controls ---------------------------------------------------

void TestAttributeDialogs::sayAsSwitchesRows()
{
    // Uses isVisibleTo because the dialog is never shown; plain isVisible would be false for every
    // control.
    TFormSayAsAttibutes d;
    d.setattibutes({"interpret-as=date", "format=yyyymmdd", "detail=1"});
    QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("date"));
    QCOMPARE(d.EditFormat->text(), QStringLiteral("yyyymmdd"));
    QCOMPARE(d.ComboBox2->currentText(), QStringLiteral("1"));
    QVERIFY(d.Panel1->isVisibleTo(&d));
    QVERIFY(d.ComboBox2->isVisibleTo(&d));

    // Telephone keeps the format panel but hides detail, so genattibute drops the detail of "1".
    d.ComboBox1->setCurrentText(QStringLiteral("telephone"));
    QVERIFY(d.Panel1->isVisibleTo(&d));
    QVERIFY(!d.ComboBox2->isVisibleTo(&d));
    QVERIFY(!d.Label3->isVisibleTo(&d));
    QCOMPARE(d.genattibute(), QStringLiteral(R"(say-as interpret-as="telephone" format="yyyymmdd")"));

    // Cardinal hides the whole panel and writes no format. The text is kept, though, and returns
    // below.
    d.ComboBox1->setCurrentText(QStringLiteral("cardinal"));
    QVERIFY(!d.Panel1->isVisibleTo(&d));
    QCOMPARE(d.EditFormat->text(), QStringLiteral("yyyymmdd")); // kept while hidden
    QCOMPARE(d.genattibute(), QStringLiteral(R"(say-as interpret-as="cardinal")"));

    // Switching to time shows detail again, and the earlier "1" is written once more.
    d.ComboBox1->setCurrentText(QStringLiteral("time"));
    QVERIFY(d.ComboBox2->isVisibleTo(&d));
    QCOMPARE(d.genattibute(), QStringLiteral(R"(say-as interpret-as="time" format="yyyymmdd" detail="1")"));
}

void TestAttributeDialogs::prosodyModeSwitch()
{
    TFormProsodyAttibute d;
    // "+50%" pitch selects the percentage mode, the second radio button, while "slow" rate selects
    // the list mode.
    d.setattibutes({"rate=slow", "pitch=+50%", "volume="});
    QVERIFY(d.Radiopitch2->isChecked());
    QVERIFY(d.JvSpinEditpitch->isVisibleTo(&d));
    QVERIFY(!d.ComboBoxpitch->isVisibleTo(&d));
    QCOMPARE(d.LabelPitch->text(), QStringLiteral("%"));
    QCOMPARE(d.JvSpinEditpitch->text(), QStringLiteral("50.00"));
    QVERIFY(d.RadioButtonRate1->isChecked());
    QVERIFY(d.ComboBoxRate->isVisibleTo(&d));
    QVERIFY(!d.JvSpinEditrate->isVisibleTo(&d));
    QVERIFY(!d.Labelrate->isVisibleTo(&d));
    QCOMPARE(d.ComboBoxRate->currentText(), QStringLiteral("slow"));

    // Semitones have tighter limits: the number follows them at once.
    QTest::mouseClick(d.Radiopitch3, Qt::LeftButton);
    QVERIFY(d.Radiopitch3->isChecked());
    QCOMPARE(d.LabelPitch->text(), QStringLiteral("st"));
    QCOMPARE(d.JvSpinEditpitch->minimum(), -20.0);
    QCOMPARE(d.JvSpinEditpitch->maximum(), 20.0);
    // Semitone limits of ±20 clamp the 50 at once, and the semitone value is written with a sign.
    QCOMPARE(d.JvSpinEditpitch->value(), 20.0);
    QCOMPARE(d.genattibute(), QStringLiteral(R"(prosody rate="slow" pitch="+20st")"));

    QTest::mouseClick(d.RadioButtonRate2, Qt::LeftButton);
    QVERIFY(d.JvSpinEditrate->isVisibleTo(&d));
    QCOMPARE(d.Labelrate->text(), QStringLiteral("%"));
    // In percentage mode the rate box holds whole numbers. Its starting value of 0 is written as
    // "0%" rather than left out.
    QCOMPARE(d.JvSpinEditrate->decimals(), 0);
    QCOMPARE(d.genattibute(), QStringLiteral(R"(prosody rate="0%" pitch="+20st")"));

    QTest::mouseClick(d.RadioButtonvolum2, Qt::LeftButton);
    QCOMPARE(d.Labelvolume->text(), QStringLiteral("dB"));
    // Number mode for volume writes its 0 as "+0dB".
    QCOMPARE(d.genattibute(), QStringLiteral(R"(prosody rate="0%" pitch="+20st" volume="+0dB")"));

    QTest::mouseClick(d.Radiopitch1, Qt::LeftButton);
    QVERIFY(d.ComboBoxpitch->isVisibleTo(&d));
    QVERIFY(!d.LabelPitch->isVisibleTo(&d));
    // The list entry with its trailing space is written verbatim once list mode is selected again.
    d.ComboBoxRate->setCurrentText(QStringLiteral("default "));
    QTest::mouseClick(d.RadioButtonRate1, Qt::LeftButton);
    // Pitch is back in list mode with a blank item, so no pitch is written.
    QCOMPARE(d.genattibute(), QStringLiteral(R"(prosody rate="default " volume="+0dB")"));
}

// ---- the number box -------------------------------------------------------

void TestAttributeDialogs::numberBoxShowsDecimalsWithAPoint()
{
    NumberBox box;
    // A default-constructed box shows two decimals.
    QCOMPARE(box.decimals(), 2);
    box.setValue(2.5);
    QCOMPARE(box.text(), QStringLiteral("2.50"));
    QCOMPARE(box.value(), 2.5);
    box.setValue(1.234);
    // Display rounds to the shown decimals: 1.234 becomes "1.23".
    QCOMPARE(box.text(), QStringLiteral("1.23"));
    box.setDecimals(0);
    QCOMPARE(box.text(), QStringLiteral("1"));
    box.setValue(2.5);
    QCOMPARE(box.text(), QStringLiteral("2")); // halves to the even neighbour
    box.setRange(-10, 10);
    box.setValue(-30);
    // setValue clamps to the range at once, unlike typed text.
    QCOMPARE(box.value(), -10.0);
}

void TestAttributeDialogs::numberBoxLimitsApplyWhenLeft()
{
    QWidget window;
    auto *box = new NumberBox(&window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setRange(0.25, 4);
    box->setSingleStep(0.01);
    box->setValue(1);
    window.show();
    window.activateWindow();
    // Focus events arrive only once the window is active, so the focus checks below depend on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // Starting with focus elsewhere makes the next setFocus emit exactly one entered.
    QTRY_VERIFY(other->hasFocus());

    QSignalSpy entered(box, &NumberBox::entered);
    QSignalSpy left(box, &NumberBox::left);
    QSignalSpy changed(box, &NumberBox::valueChanged);

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(entered.count(), 1);

    typeInto(box, QStringLiteral("0.1"));
    QCOMPARE(box->text(), QStringLiteral("0.1")); // not clamped while typing
    QCOMPARE(box->value(), 0.1);
    // Several keystrokes may each change the value, so only the last change is checked.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().first().toDouble(), 0.1);
    QCOMPARE(left.count(), 0);

    other->setFocus();
    // Leaving the box applies the range: 0.1 is raised to the minimum of 0.25.
    QTRY_COMPARE(left.count(), 1);
    QCOMPARE(box->text(), QStringLiteral("0.25"));
    QCOMPARE(box->value(), 0.25);

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    typeInto(box, QStringLiteral("5"));
    QCOMPARE(box->value(), 5.0);
    other->setFocus();
    QTRY_COMPARE(left.count(), 2);
    // 5 is clamped to the maximum of 4 and reformatted with two decimals.
    QCOMPARE(box->text(), QStringLiteral("4.00"));

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    typeInto(box, QStringLiteral("1.2345"));
    other->setFocus();
    QTRY_COMPARE(left.count(), 3);
    QCOMPARE(box->text(), QStringLiteral("1.23")); // rounded to the decimals shown
    // One entered per focus gain; there have been three so far.
    QCOMPARE(entered.count(), 3);

    // Letters and a second point are refused as they are typed.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    typeInto(box, QStringLiteral("-2.5x.1"));
    // Traced: '-', '2', '.' and '5' are accepted, 'x' is refused, the second '.' is refused and
    // '1' is accepted, giving "-2.51".
    QCOMPARE(box->text(), QStringLiteral("-2.51"));
}

void TestAttributeDialogs::numberBoxUnderGermanLocale()
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    QWidget window;
    auto *box = new NumberBox(&window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setValue(1234.5);
    // The display ignores the German comma and group separator.
    QCOMPARE(box->text(), QStringLiteral("1234.50"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // A typed point is accepted under German.
    typeInto(box, QStringLiteral("2.5"));
    QCOMPARE(box->value(), 2.5);
    typeInto(box, QStringLiteral("-0,75")); // the keypad's comma becomes the point
    QCOMPARE(box->text(), QStringLiteral("-0.75"));
    QCOMPARE(box->value(), -0.75);
    other->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    // Leaving the box keeps the point form and the value.
    QCOMPARE(box->text(), QStringLiteral("-0.75"));
}

void TestAttributeDialogs::numberBoxSteps()
{
    NumberBox box;
    box.setRange(0, 1);
    box.setSingleStep(0.01);
    box.setValue(0.996);
    // 0.996 shows as "1.00" at two decimals.
    QCOMPARE(box.text(), QStringLiteral("1.00"));
    box.setValue(0.98);
    box.stepUp();
    QCOMPARE(box.text(), QStringLiteral("0.99"));
    // 0.99 plus five steps of 0.01 passes 1, so the value clamps to the maximum.
    box.stepBy(5);
    QCOMPARE(box.value(), 1.0);
    box.stepDown();
    QCOMPARE(box.value(), 0.99);

    NumberBox whole;
    whole.setDecimals(0);
    whole.setSingleStep(1);
    whole.setValue(-1);
    whole.stepBy(-3);
    // No range was set, so stepping from -1 by three steps reaches -4 unclamped.
    QCOMPARE(whole.text(), QStringLiteral("-4"));
}

// ---- the Edit-attributes command ------------------------------------------

void TestAttributeDialogs::commandCancelChangesNothing()
{
    for (const QString &element :
         {QStringLiteral("say-as"), QStringLiteral("break"), QStringLiteral("audio"), QStringLiteral("prosody"),
          QStringLiteral("sub"), QStringLiteral("emphasis"), QStringLiteral("media")}) {
        // Its messages list must stay empty, showing that cancelling raises no message.
        ScriptedPrompter prompter;
        bool seen = false;
        // Must be armed before editElementAttributes, which blocks in the dialog's modal loop.
        whenModal([&](QWidget *w) {
            seen = true;
            auto *d = qobject_cast<AttributeDialog *>(w);
            QVERIFY(d);
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        // The same mixed rows go to every element; each dialog is only expected to open and be
        // cancelled.
        const auto result = editElementAttributes(element, {"src=a.ogg", "time=1s", "alias=x"}, false);
        QVERIFY2(seen, qPrintable(element));
        // Cancel yields an empty optional.
        QVERIFY2(!result.has_value(), qPrintable(element));
        QVERIFY(prompter.messages.isEmpty());
    }
}

void TestAttributeDialogs::commandBreakStrongStaysSelfClosing()
{
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<TFormbreakatti *>(w);
        QVERIFY(d);
        // The dialog opens pre-filled from the rows.
        QCOMPARE(d->SpinEdit1->value(), 200.0);
        QCOMPARE(d->ComboBoxUnit->currentText(), QStringLiteral("ms"));
        d->ComboBox1->setCurrentText(QStringLiteral("strong"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    // The last argument asks for self-closing output; break's content already ends in "/".
    const auto result = editElementAttributes(QStringLiteral("break"), {"time=200ms", "strength="}, true);
    QVERIFY(result);
    QCOMPARE(*result, QStringLiteral(R"(break time="200ms" strength="strong"/)"));
}

void TestAttributeDialogs::commandProsodyLoudKeepsRateAndPitch()
{
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<TFormProsodyAttibute *>(w);
        QVERIFY(d);
        d->ComboBoxvolume->setCurrentText(QStringLiteral("loud"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    const auto result = editElementAttributes(QStringLiteral("prosody"), {"rate=slow", "pitch=-2st", "volume="}, false);
    QVERIFY(result);
    // Only volume changed; rate and pitch come back as they were given.
    QCOMPARE(*result, QStringLiteral(R"(prosody rate="slow" pitch="-2st" volume="loud")"));
}

void TestAttributeDialogs::commandSelfClosingAudioKeepsSlash()
{
    for (bool selfClosing : {true, false}) {
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<TFormaudioattibuts *>(w);
            QVERIFY(d);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        const auto result =
            editElementAttributes(QStringLiteral("audio"), {"src=a.ogg", "soundLevel=+6dB"}, selfClosing);
        QVERIFY(result);
        // The slash is appended only when selfClosing is true.
        QCOMPARE(*result, QStringLiteral(R"(audio src="a.ogg" soundLevel="+6dB")") +
                              (selfClosing ? QStringLiteral("/") : QString()));
    }
}

void TestAttributeDialogs::commandNoDialogForOtherElements()
{
    // Includes an empty name; none of these has a dialog.
    for (const char *name : {"p", "", "speak", "seq"}) {
        QVERIFY(!createAttributeDialog(QLatin1String(name)));
        QVERIFY(!editElementAttributes(QLatin1String(name), {}, false).has_value());
        // No dialog is left open, which is why no whenModal is armed here.
        QVERIFY(!qApp->activeModalWidget());
    }
}

void TestAttributeDialogs::commandRefusedOkKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fixField"); // a line edit or combo box that mends the entry
    QTest::addColumn<QString>("fixValue");
    QTest::addColumn<QString>("content");

    QTest::newRow("say-as time, blank format")
        << "say-as" << QStringList{"interpret-as=time", "format=   "} << "Please setup the formate attribute!"
        << "EditFormat"
        << "hms24"
        << R"(say-as interpret-as="time" format="hms24")";
    QTest::newRow("break, time 0 and no strength")
        << "break" << QStringList{"time=0ms", "strength="} << "At least one of time or strength should be setup"
        << "ComboBox1"
        << "weak"
        << R"(break strength="weak"/)";
    QTest::newRow("prosody, nothing set") << "prosody" << QStringList{"rate=", "pitch=", "volume="}
                                          << "Please set up at least one of \"rate, pitch, volume\"!"
                                          << "ComboBoxpitch"
                                          << "high"
                                          << R"(prosody pitch="high")";
    QTest::newRow("audio, blank src") << "audio" << QStringList{"src=  "} << "src cannot be empty!"
                                      << "Editsrc"
                                      << "b.ogg"
                                      << R"(audio src="b.ogg")";
}

void TestAttributeDialogs::commandRefusedOkKeepsDialogOpen()
{
    QFETCH(QString, element);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    QFETCH(QString, fixField);
    QFETCH(QString, fixValue);
    QFETCH(QString, content);

    ScriptedPrompter prompter;
    bool refusedAndOpen = false;
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<AttributeDialog *>(w);
        QVERIFY(d);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
        // Evaluated inside the callback because the dialog no longer exists once the call returns.
        // It requires exactly one message, a dialog that is still visible and an empty ifok.
        refusedAndOpen = prompter.messages == QStringList{message} && d->isVisible() && d->ifok.isEmpty();
        // A combo-box field has no QLineEdit of this name, so the else branch handles it.
        if (auto *edit = d->findChild<QLineEdit *>(fixField)) {
            QCOMPARE(edit->text(), QString()); // the trimmed text stays in the field
            edit->setText(fixValue);
        } else {
            d->findChild<QComboBox *>(fixField)->setCurrentText(fixValue);
        }
        // The second OK is accepted and closes the dialog.
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    // Only break is requested as self-closing, matching the "/" in its expected content.
    const auto result = editElementAttributes(element, rows, element == QLatin1String("break"));
    QVERIFY(refusedAndOpen);
    // The mended entry raised no second message.
    QCOMPARE(prompter.messages, QStringList{message});
    QVERIFY(result);
    QCOMPARE(*result, content);
}

void TestAttributeDialogs::commandSayAsSwitchToCardinal()
{
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<TFormSayAsAttibutes *>(w);
        QVERIFY(d);
        d->ComboBox1->setCurrentText(QStringLiteral("cardinal"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    const auto result =
        editElementAttributes(QStringLiteral("say-as"), {"interpret-as=date", "format=yyyymmdd", "detail=1"}, false);
    QVERIFY(result);
    // Cardinal writes neither the format nor the detail from the rows.
    QCOMPARE(*result, QStringLiteral(R"(say-as interpret-as="cardinal")"));
}

void TestAttributeDialogs::commandTypedNumbersUnderGermanLocale()
{
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<TFormProsodyAttibute *>(w);
        QVERIFY(d);
        // Pitch from the rows is shown with a point despite the German default.
        QCOMPARE(d->JvSpinEditpitch->text(), QStringLiteral("-2.50"));
        QTest::mouseClick(d->RadioButtonvolum2, Qt::LeftButton);
        // The typed point is read as the decimal point, so the value is 6.5 rather than 65.
        typeInto(d->JvSpinEditvolume, QStringLiteral("6.5"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    const auto result =
        editElementAttributes(QStringLiteral("prosody"), {"rate=80%", "pitch=-2.5st", "volume="}, false);
    QVERIFY(result);
    // The output uses a point and a sign, whatever the locale.
    QCOMPARE(*result, QStringLiteral(R"(prosody rate="80%" pitch="-2.5st" volume="+6.5dB")"));
}

// Generates main() with a QApplication. The .moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestAttributeDialogs)
#include "test_attributedialogs.moc"
