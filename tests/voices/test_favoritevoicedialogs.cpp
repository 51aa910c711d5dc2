/*
 * Exercises the favourite-voice editor dialog (TFormFavoritevoiceadd) and the manager window
 * (TFormFavoritevoice) against a fresh template database that holds three favourite voices. init
 * builds a temporary home, a scripted prompter, default settings and a data module, and sets the
 * global DataModule1 before anything reads the database; cleanup undoes this in reverse. The
 * helpers read the table back through the data module or TclassSqlLite, so each check compares
 * what a dialog shows or saves with what is stored. Dialogs opened with exec are driven by
 * whenModal, whose pending waits are bound to the per-test scope object. User messages, errors and
 * questions are collected by the prompter instead of being shown.
 */
#include "app/appsettings.h"
#include "app/unitcommon.h"
#include "data/sqlquery.h"
#include "data/tclasssqllite.h"
#include "data/tdatamodule1.h"
#include "ssml/dialogs/numberbox.h"
#include "support/testsupport.h"
#include "voices/tformfavoritevoice.h"
#include "voices/tformfavoritevoiceadd.h"
#include "voices/tvoicefavorite.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Runs f on the modal dialog as soon as one is open; a dialog that f left
// open is cancelled so that a failed check cannot hang the test. The wait ends
// with the context, so a dialog that never opened cannot leak into the next
// test.
void whenModal(QObject *context, std::function<void(QWidget *)> f)
{
    // The timer is bound to context, so the callback is dropped once context is destroyed. Until a
    // modal widget exists, the callback queues itself again on each pass of the event loop.
    QTimer::singleShot(0, context, [context, f]() {
        QWidget *w = qApp->activeModalWidget();
        if (!w) {
            whenModal(context, f);
            return;
        }
        f(w);
        // The reject runs only when f left a QDialog visible. A dialog that f already closed, or a
        // modal widget that is not a QDialog, is left alone.
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    });
}

// Sets the default locale for one scope and restores the previous default when the scope ends.
// This also happens when a failed QCOMPARE returns early from the test.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_before); }

private:
    // Members are initialised before the constructor body runs, so this default-constructed locale
    // captures the old default before setDefault replaces it.
    QLocale m_before;
};

// Rows of a query on the test's database, read through the data module.
QList<QStringList> rows(const QString &sql, const QStringList &columns)
{
    QList<QStringList> out;
    // The connection is opened only for this read and closed again before returning. When the
    // query does not report 1, the result is an empty list.
    DataModule1->openConnection();
    {
        // The braces make the query end before closeConnection runs.
        SqlQuery q;
        if (DataModule1->getdatasfromSql(sql, q) == 1) {
            for (; !q.eof(); q.next()) {
                QStringList row;
                for (const QString &c : columns)
                    row << q.fieldByName(c);
                out << row;
            }
        }
    }
    DataModule1->closeConnection();
    return out;
}

int execute(const QString &sql, const QStringList &params = {})
{
    // Tests compare the result with 1, the value a successful statement returns in every check
    // here.
    return TclassSqlLite().execute(sql, params);
}

QList<QStringList> favourites()
{
    // Column indexes that the tests use: 0 Id, 1 customname, 2 language, 3 sex, 4 voivetype, 5
    // voicename, 6 speed, 7 pitch, 8 volume, 9 Profiles, 10 orderid.
    return rows(QStringLiteral("select * from googleVoiceList order by orderid"),
                {"Id", "customname", "language", "sex", "voivetype", "voicename", "speed", "pitch", "volume",
                 "Profiles", "orderid"});
}

TvoiceFavorite loadVoice(const QString &customname)
{
    TvoiceFavorite v;
    // Looks up a stored favourite by its custom name and fills a fresh record with it.
    TclassSqlLite().getfrivatevoiceone(customname, v);
    return v;
}

QStringList voiceNames(const QString &language, const QString &type, const QString &sex)
{
    QStringList names;
    // These names are the ones the editor's voice-name combo is expected to list for that
    // language, type and sex.
    TclassSqlLite().getvoicenamelist(language, type, sex, names);
    return names;
}

QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

void pick(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    // A failed QVERIFY2 returns from this helper only, so the failure is recorded but the calling
    // test keeps running.
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only on a user choice, so the signal
    // is emitted by hand to run the dialog's refill logic.
    Q_EMIT combo->activated(i);
}

void typeInto(NumberBox *box, const QString &text)
{
    // Ctrl+A selects the whole text first, so the typed characters replace the old value instead
    // of adding to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// A double click as the platform delivers one: the second press comes
// before the double-click event. The last release is left out: it would
// reach the list while the editor that the double click opens is modal.
void doubleClick(QWidget *w, const QPoint &pos)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QTest::mousePress(w, Qt::LeftButton, {}, pos);
    // The double-click event is built by hand and delivered synchronously to the viewport, at the
    // same position as the clicks before it.
    QMouseEvent event(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QStringList listColumn(const QTableWidget *list, int column)
{
    QStringList out;
    // Every row must have an item in that column, because item() is dereferenced without a check.
    for (int r = 0; r < list->rowCount(); ++r)
        out << list->item(r, column)->text();
    return out;
}

QStringList detailValues(const QTableWidget *grid)
{
    QStringList out;
    // Reads the value column (1) of the manager's detail grid; column 0 holds the fixed item
    // names.
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, 1)->text();
    return out;
}

} // namespace

// QtTest runs init before and cleanup after every slot, so each test starts from an unchanged
// template database.
class TestFavoriteVoiceDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void controlsCarryTheirNames();
    void modes_data();
    void modes();
    void addOpensWithDefaultsAndFirstMatchingVoice();
    void pickWithoutVoicesEmptiesNamesAndOkRefuses();
    void editOpensWithTheStoredVoice();
    void unreadableStoredNumberFailsBeforeShowing();
    void sliderShowsItsValue();
    void typedValueCoupling_data();
    void typedValueCoupling();
    void addSavesTrimmedNameAndValues();
    void blankNameRefused();
    void duplicateNameRefusedInAdd();
    void duplicateNameRefusedInEdit();
    void saveAsNewUpdatesTheEditedVoice();
    void cancelChangesNothing();
    void germanLocaleStoresAPoint();

    void managerListsVoicesInDisplayOrder();
    void managerSelectionFillsDetailGrid();
    void managerDeleteRefusesTheLastVoice();
    void managerDeleteRemovesSelectedAtOnce();
    void managerAddShowsNewVoice();
    void managerDoubleClickEditsAndResorts();
    void managerCancelledEditKeepsListAndSelection();
    void managerReportsAnUnreadableStoredNumber();

private:
    QStringList templateNames() const;

    std::unique_ptr<QObject> scope; // ends the waits for dialogs of one test
    std::unique_ptr<TempHome> home;
    std::unique_ptr<ScriptedPrompter> prompter;
    // Owns the data module that the global DataModule1 points to between init and cleanup.
    std::unique_ptr<TDataModule1> data;
};

void TestFavoriteVoiceDialogs::init()
{
    // The scope is created first, so every whenModal wait started in a test is bound to that
    // test's object.
    scope = std::make_unique<QObject>();
    home = std::make_unique<TempHome>();
    prompter = std::make_unique<ScriptedPrompter>();
    setAppSettings(AppSettings::defaults());
    data = std::make_unique<TDataModule1>();
    // The global must point at this module before DataModuleCreate and the list queries, because
    // the helpers read through DataModule1.
    DataModule1 = data.get();
    data->DataModuleCreate();
    // The editor's language combo is filled from this list, so it must be loaded before any dialog
    // is built. The size check catches an empty or truncated template.
    QCOMPARE(TclassSqlLite().getlanguagelist(Unitcommon::languagelist), 1);
    QVERIFY(Unitcommon::languagelist.size() > 10);
    // The tests index the template names 0 to 2, so the template must hold exactly three
    // favourites.
    QCOMPARE(favourites().size(), 3);
}

void TestFavoriteVoiceDialogs::cleanup()
{
    // Resetting scope first drops any whenModal poll still queued, so it cannot fire in the next
    // test. The global is cleared before the module is freed so that it never points to a
    // destroyed object.
    scope.reset();
    Unitcommon::languagelist.clear();
    DataModule1 = nullptr;
    data.reset();
    prompter.reset();
    home.reset();
}

QStringList TestFavoriteVoiceDialogs::templateNames() const
{
    QStringList names;
    for (const QStringList &row : favourites())
        names << row[1];
    return names;
}

// ---- the editor ------------------------------------------------------------

void TestFavoriteVoiceDialogs::controlsCarryTheirNames()
{
    TFormFavoritevoiceadd d;
    // Fixed layout values; notcancel "-1" means nothing has been saved yet, and it becomes "1"
    // after a successful save.
    QCOMPARE(d.size(), QSize(554, 308));
    const char *names[] = {"Edit1",       "JvSpinEdit4", "ComboBox1", "ComboBox2", "ComboBox3",   "ComboBox4",
                           "ComboBox5",   "TrackBar1",   "TrackBar2", "TrackBar3", "JvSpinEdit1", "JvSpinEdit2",
                           "JvSpinEdit3", "Button1",     "Button2",   "Button3"};
    for (const char *name : names)
        QVERIFY2(d.findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(d.Button1->text(), QStringLiteral("OK"));
    QCOMPARE(d.Button3->text(), QStringLiteral("Save as new"));
    QCOMPARE(d.Button2->text(), QStringLiteral("Cancel"));
    QCOMPARE(items(d.ComboBox4), (QStringList{"Standard", "Wavenet"}));
    QCOMPARE(items(d.ComboBox2), (QStringList{"Female", "Male"}));
    QCOMPARE(items(d.ComboBox5), audioDeviceProfiles());
    QCOMPARE(d.ComboBox1->maxVisibleItems(), 16);
    QCOMPARE(d.TrackBar1->minimum(), 25);
    QCOMPARE(d.TrackBar1->maximum(), 400);
    QCOMPARE(d.TrackBar2->maximum(), 4000);
    QCOMPARE(d.TrackBar3->maximum(), 11200);
    // ComboBox5 holds the audio device profiles and ComboBox4 the voice type. TrackBar1 (speed)
    // ranges from 25 to 400, while TrackBar2 (pitch) and TrackBar3 (volume) start at 0.
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
    for (QPushButton *b : {d.Button1, d.Button2, d.Button3}) {
        QCOMPARE(b->size(), QSize(75, 25));
        QCOMPARE(b->y(), 256);
    }
}

void TestFavoriteVoiceDialogs::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("saveAsNew");
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<int>("cancelLeft");
    // Mode "1" adds a voice, "-1" edits one from the manager and "-2" edits one from the panel.
    // Only "-2" shows Save as new, which moves OK left to 109, Cancel right to 394 and places Save
    // as new at 245.
    QTest::newRow("add") << "1"
                         << "New favorite voice" << false << 136 << 312;
    QTest::newRow("edit from the manager") << "-1"
                                           << "Edit favorite voice" << false << 136 << 312;
    QTest::newRow("edit from the panel") << "-2"
                                         << "Edit favorite voice" << true << 109 << 394;
}

void TestFavoriteVoiceDialogs::modes()
{
    QFETCH(QString, mode);
    QFETCH(QString, caption);
    QFETCH(bool, saveAsNew);
    QFETCH(int, okLeft);
    QFETCH(int, cancelLeft);
    // The edit modes read from myvoiceFavorite, so every mode is given a stored voice.
    TvoiceFavorite v = loadVoice(templateNames()[0]);
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(mode);
    QCOMPARE(d.ifadd, mode);
    QCOMPARE(d.windowTitle(), caption);
    // The dialog is never shown here, so isVisible would be false for every child; isVisibleTo
    // checks visibility relative to the dialog.
    QCOMPARE(d.Button3->isVisibleTo(&d), saveAsNew);
    QCOMPARE(d.Button1->x(), okLeft);
    QCOMPARE(d.Button2->x(), cancelLeft);
    if (saveAsNew)
        QCOMPARE(d.Button3->x(), 245);
}

void TestFavoriteVoiceDialogs::addOpensWithDefaultsAndFirstMatchingVoice()
{
    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    QCOMPARE(d.windowTitle(), QStringLiteral("New favorite voice"));
    QCOMPARE(items(d.ComboBox1), Unitcommon::languagelist);
    QCOMPARE(d.ComboBox1->currentIndex(), 0);
    QCOMPARE(d.ComboBox4->currentText(), QStringLiteral("Standard"));
    QCOMPARE(d.ComboBox2->currentText(), QStringLiteral("Female"));
    const QStringList expected =
        voiceNames(Unitcommon::languagelist[0], QStringLiteral("Standard"), QStringLiteral("Female"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(items(d.ComboBox3), expected);
    QCOMPARE(d.ComboBox3->currentIndex(), 0);
    QCOMPARE(d.ComboBox5->currentIndex(), 0);
    QCOMPARE(d.ComboBox5->currentText(), QString());
    QCOMPARE(d.Edit1->text(), QString());
    // The slider defaults match the texts: speed is slider/100, so 100 gives 1.00. Pitch is
    // (slider-2000)/100, so 2000 gives 0.00, and volume is (slider-9600)/100, so 9600 gives 0.00.
    QCOMPARE(d.JvSpinEdit4->text(), QStringLiteral("0.00"));
    QCOMPARE(d.JvSpinEdit1->text(), QStringLiteral("1.00"));
    QCOMPARE(d.JvSpinEdit2->text(), QStringLiteral("0.00"));
    QCOMPARE(d.JvSpinEdit3->text(), QStringLiteral("0.00"));
    QCOMPARE(d.TrackBar1->value(), 100);
    QCOMPARE(d.TrackBar2->value(), 2000);
    QCOMPARE(d.TrackBar3->value(), 9600);
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
}

void TestFavoriteVoiceDialogs::pickWithoutVoicesEmptiesNamesAndOkRefuses()
{
    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    QVERIFY(d.ComboBox3->count() > 0);

    // The voice list holds Standard voices only.
    pick(d.ComboBox4, QStringLiteral("Wavenet"));
    // Choosing Wavenet leaves the voice-name combo empty, with no current item.
    QCOMPARE(d.ComboBox3->count(), 0);
    QCOMPARE(d.ComboBox3->currentIndex(), -1);

    d.Edit1->setText(QStringLiteral("Nobody"));
    // OK with no voice name selected shows one message, keeps notcancel at "-1" and writes no row.
    d.Button1->click();
    QCOMPARE(prompter->messages, QStringList{QStringLiteral("Please select a voice name!")});
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
    QCOMPARE(favourites().size(), 3);

    // Back to a kind that has voices: refilled, first one selected; the sex
    // and the language refill the list too.
    pick(d.ComboBox4, QStringLiteral("Standard"));
    QCOMPARE(d.ComboBox3->currentIndex(), 0);
    pick(d.ComboBox2, QStringLiteral("Male"));
    QCOMPARE(items(d.ComboBox3), voiceNames(d.ComboBox1->currentText(), "Standard", "Male"));
    QCOMPARE(d.ComboBox3->currentIndex(), 0);
    pick(d.ComboBox1, QStringLiteral("German"));
    const QStringList german = voiceNames(QStringLiteral("German"), "Standard", "Male");
    QVERIFY(!german.isEmpty());
    QCOMPARE(items(d.ComboBox3), german);
    QCOMPARE(d.ComboBox3->currentText(), german.first());
}

void TestFavoriteVoiceDialogs::editOpensWithTheStoredVoice()
{
    const QStringList german = voiceNames(QStringLiteral("German"), "Standard", "Male");
    QVERIFY(german.size() >= 2);
    // The stored voice uses the second German male name, so the check below proves the stored name
    // is selected rather than the first entry.
    QCOMPARE(execute("insert into googleVoiceList (customname,language,sex,voivetype,voicename,speed,pitch,volume,"
                     "Profiles,orderid) values (:a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8,:a9,:a10)",
                     {"Narrator", "German", "Male", "Standard", german[1], "0.75", "-2.5", "6",
                      "headphone-class-device", "4"}),
             1);
    TvoiceFavorite v = loadVoice(QStringLiteral("Narrator"));
    v.language = QStringLiteral("german"); // letter case is ignored for the three picks
    v.Voice_sex = QStringLiteral("MALE");
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("-1"));
    QCOMPARE(d.Edit1->text(), QStringLiteral("Narrator"));
    // The display order 4 is shown through the number box as "4.00".
    QCOMPARE(d.JvSpinEdit4->text(), QStringLiteral("4.00"));
    QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("German"));
    QCOMPARE(d.ComboBox2->currentText(), QStringLiteral("Male"));
    QCOMPARE(d.ComboBox4->currentText(), QStringLiteral("Standard"));
    QCOMPARE(items(d.ComboBox3), german);
    QCOMPARE(d.ComboBox3->currentText(), german[1]);
    QCOMPARE(d.ComboBox5->currentText(), QStringLiteral("headphone-class-device"));
    QCOMPARE(d.JvSpinEdit1->text(), QStringLiteral("0.75"));
    QCOMPARE(d.JvSpinEdit2->text(), QStringLiteral("-2.50"));
    QCOMPARE(d.JvSpinEdit3->text(), QStringLiteral("6.00"));
    // Worked slider values: speed 0.75*100 gives 75, pitch 2000+(-2.5*100) gives 1750, and volume
    // 9600+6*100 gives 10200.
    QCOMPARE(d.TrackBar1->value(), 75);
    QCOMPARE(d.TrackBar2->value(), 1750);
    QCOMPARE(d.TrackBar3->value(), 10200);

    // A voice name that the list lacks selects none.
    TvoiceFavorite gone = v;
    gone.Voice_name = QStringLiteral("de-DE-Standard-Z");
    TFormFavoritevoiceadd d2;
    d2.myvoiceFavorite = &gone;
    d2.setustart(QStringLiteral("-2"));
    QCOMPARE(d2.ComboBox3->currentIndex(), -1);
}

void TestFavoriteVoiceDialogs::unreadableStoredNumberFailsBeforeShowing()
{
    // The pitch text cannot be read as a number, so setustart throws before the name field is
    // filled.
    TvoiceFavorite v = loadVoice(templateNames()[0]);
    v.pitch = QStringLiteral("high");
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, d.setustart(QStringLiteral("-2")));
    QVERIFY(d.Edit1->text().isEmpty());
}

void TestFavoriteVoiceDialogs::sliderShowsItsValue()
{
    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    // Moving a slider rewrites its number box with two decimals.
    d.TrackBar1->setValue(250);
    QCOMPARE(d.JvSpinEdit1->text(), QStringLiteral("2.50"));
    d.TrackBar1->setValue(29);
    QCOMPARE(d.JvSpinEdit1->text(), QStringLiteral("0.29"));
    QCOMPARE(d.TrackBar1->value(), 29);
    d.TrackBar2->setValue(0);
    QCOMPARE(d.JvSpinEdit2->text(), QStringLiteral("-20.00"));
    d.TrackBar3->setValue(9457);
    // Volume 9457 is (9457-9600)/100, which gives -1.43; the slider keeps the exact value.
    QCOMPARE(d.JvSpinEdit3->text(), QStringLiteral("-1.43"));
    QCOMPARE(d.TrackBar3->value(), 9457);
}

void TestFavoriteVoiceDialogs::typedValueCoupling_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sliderWhileTyping");
    QTest::addColumn<QString>("shownAfterLeaving");
    QTest::addColumn<int>("sliderAfterLeaving");
    // pair selects speed (0), pitch (1) or volume (2). While typing, the slider follows the typed
    // value clamped to its range, with the fraction dropped: 1.257 gives 125. On leaving, the text
    // is clamped and rounded to two decimals, and the slider follows: 1.26 gives 126, and 0.1
    // becomes the minimum 0.25.
    QTest::newRow("speed 0.1") << 0 << "0.1" << 25 << "0.25" << 25;
    QTest::newRow("speed 1.5") << 0 << "1.5" << 150 << "1.50" << 150;
    QTest::newRow("speed 5") << 0 << "5" << 400 << "4.00" << 400;
    QTest::newRow("speed 1.257") << 0 << "1.257" << 125 << "1.26" << 126;
    // Pitch -30 is below -20, so the slider sits at 0 and the text becomes -20.00. Volume 20 is
    // above 16, so the slider sits at its maximum 11200.
    QTest::newRow("pitch -30") << 1 << "-30" << 0 << "-20.00" << 0;
    QTest::newRow("pitch 3.5") << 1 << "3.5" << 2350 << "3.50" << 2350;
    QTest::newRow("volume 20") << 2 << "20" << 11200 << "16.00" << 11200;
    QTest::newRow("volume -6") << 2 << "-6" << 9000 << "-6.00" << 9000;
}

void TestFavoriteVoiceDialogs::typedValueCoupling()
{
    QFETCH(int, pair);
    QFETCH(QString, typed);
    QFETCH(int, sliderWhileTyping);
    QFETCH(QString, shownAfterLeaving);
    QFETCH(int, sliderAfterLeaving);

    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    // The dialog must be shown and active for setFocus to take effect and for focus changes to
    // reach the number boxes.
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));

    NumberBox *boxes[] = {d.JvSpinEdit1, d.JvSpinEdit2, d.JvSpinEdit3};
    QSlider *sliders[] = {d.TrackBar1, d.TrackBar2, d.TrackBar3};
    const QString focusNames[] = {"spin1", "spin2", "spin3"};
    NumberBox *box = boxes[pair];
    QSlider *slider = sliders[pair];

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // spinname records which number box has focus ("spin1" to "spin3") and is cleared when focus
    // leaves it.
    QCOMPARE(d.spinname, focusNames[pair]);
    typeInto(box, typed);
    QCOMPARE(slider->value(), sliderWhileTyping);
    QCOMPARE(box->text(), typed); // the slider does not overwrite what is typed

    // Moving focus away is what clamps and reformats the typed value.
    d.Edit1->setFocus();
    QTRY_VERIFY(d.Edit1->hasFocus());
    QCOMPARE(d.spinname, QString());
    QCOMPARE(box->text(), shownAfterLeaving);
    QCOMPARE(slider->value(), sliderAfterLeaving);
}

void TestFavoriteVoiceDialogs::addSavesTrimmedNameAndValues()
{
    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    d.Edit1->setText(QStringLiteral("  My voice  "));
    pick(d.ComboBox1, QStringLiteral("German"));
    pick(d.ComboBox2, QStringLiteral("Male"));
    // Index 7 of the profile list is the profile expected in the saved row below.
    d.ComboBox5->setCurrentIndex(7);
    d.TrackBar1->setValue(125);
    d.TrackBar2->setValue(1850);
    d.TrackBar3->setValue(9000);
    d.JvSpinEdit4->setValue(10);
    const QString voiceName = d.ComboBox3->currentText();
    d.Button1->click();
    QCOMPARE(prompter->messages, QStringList());
    QCOMPARE(d.notcancel, QStringLiteral("1"));
    QCOMPARE(d.customnameA, QStringLiteral("My voice"));
    QCOMPARE(d.Edit1->text(), QStringLiteral("My voice"));
    QCOMPARE(d.result(), int(QDialog::Accepted));

    const QList<QStringList> all = favourites();
    // The new row has display order 10, so it sorts last among the four.
    QCOMPARE(all.size(), 4);
    // mid(1) skips the generated Id, which is only checked to be non-empty. Values are stored
    // without trailing zeros: 1850 is saved as "-1.5" and 9000 as "-6".
    QCOMPARE(all.last().mid(1), (QStringList{"My voice", "German", "Male", "Standard", voiceName, "1.25", "-1.5", "-6",
                                             "telephony-class-application", "10"}));
    QVERIFY(!all.last()[0].isEmpty());
    // The add dialog writes to the database only, never into the record it was given.
    QCOMPARE(v.customname, QString()); // the opener's record is not written
}

void TestFavoriteVoiceDialogs::blankNameRefused()
{
    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    // A name made only of spaces is trimmed to nothing, the field is cleared and nothing is saved.
    d.Edit1->setText(QStringLiteral("   "));
    d.Button1->click();
    QCOMPARE(prompter->messages,
             QStringList{QStringLiteral("Please input the custom name, so that you find it quickly!")});
    QCOMPARE(d.Edit1->text(), QString());
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
    QCOMPARE(favourites().size(), 3);
}

void TestFavoriteVoiceDialogs::duplicateNameRefusedInAdd()
{
    const QString taken = templateNames()[1];
    TvoiceFavorite v;
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("1"));
    bool checked = false;
    // The clicks must happen inside exec, while the dialog runs modally. checked proves that the
    // callback ran before exec returned.
    whenModal(scope.get(), [&](QWidget *w) {
        QCOMPARE(w, &d);
        d.Edit1->setText(taken);
        d.TrackBar1->setValue(200);
        d.Button1->click();
        QCOMPARE(prompter->messages,
                 QStringList{QStringLiteral("Cannnot add the new favorite voice. The custom name must be unique!")});
        QVERIFY(d.isVisible());
        QCOMPARE(d.Edit1->text(), taken);
        // After a refused save, the dialog stays open with what was entered, including the slider
        // value 200 shown as 2.00.
        QCOMPARE(d.JvSpinEdit1->text(), QStringLiteral("2.00"));
        checked = true;
        d.Button2->click();
    });
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    QVERIFY(checked);
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
    QCOMPARE(favourites().size(), 3);
}

void TestFavoriteVoiceDialogs::duplicateNameRefusedInEdit()
{
    const QStringList names = templateNames();
    const QList<QStringList> before = favourites();
    TvoiceFavorite v = loadVoice(names[2]);
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("-2"));
    bool checked = false;
    whenModal(scope.get(), [&](QWidget *) {
        d.Edit1->setText(names[0]);
        // Save as new with another voice's name is refused. The dialog is left open, so whenModal
        // rejects it and exec returns.
        d.Button3->click();
        QCOMPARE(prompter->messages, QStringList{QStringLiteral(
                                         "cannnot save the favorite voice changes. The custom name must be unique!")});
        QVERIFY(d.isVisible());
        checked = true;
    });
    d.exec();
    QVERIFY(checked);
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
    QCOMPARE(favourites(), before);
}

void TestFavoriteVoiceDialogs::saveAsNewUpdatesTheEditedVoice()
{
    const QStringList names = templateNames();
    TvoiceFavorite v = loadVoice(names[1]);
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("-2"));
    // Despite its label, Save as new in mode "-2" updates the edited row in place: the row count,
    // Id and orderid stay the same.
    whenModal(scope.get(), [&](QWidget *) {
        d.Edit1->setText(QStringLiteral("Renamed"));
        d.TrackBar2->setValue(2250);
        d.Button3->click();
    });
    QCOMPARE(d.exec(), int(QDialog::Accepted));
    QCOMPARE(d.notcancel, QStringLiteral("1"));
    QCOMPARE(d.customnameA, QStringLiteral("Renamed"));
    const QList<QStringList> after = favourites();
    QCOMPARE(after.size(), 3);
    QCOMPARE(after[1][0], v.Id);
    QCOMPARE(after[1][1], QStringLiteral("Renamed"));
    // Column 7 is pitch: slider 2250 gives (2250-2000)/100 = 2.5.
    QCOMPARE(after[1][7], QStringLiteral("2.5"));
    QCOMPARE(after[1][10], v.orderid);
}

void TestFavoriteVoiceDialogs::cancelChangesNothing()
{
    const QList<QStringList> before = favourites();
    TvoiceFavorite v = loadVoice(templateNames()[0]);
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("-2"));
    whenModal(scope.get(), [&](QWidget *) {
        d.Edit1->setText(QStringLiteral("Changed"));
        d.TrackBar1->setValue(300);
        d.Button2->click();
    });
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    QCOMPARE(d.notcancel, QStringLiteral("-1"));
    // customnameA is set only by a save, so it stays empty after Cancel.
    QCOMPARE(d.customnameA, QString());
    QCOMPARE(favourites(), before);
}

void TestFavoriteVoiceDialogs::germanLocaleStoresAPoint()
{
    LocaleScope german{QLocale(QLocale::German)};
    // A voice stored by an older version with a decimal comma still opens.
    QCOMPARE(execute("update googleVoiceList set speed='0,75', pitch='-2,5' where orderid=1"), 1);
    TvoiceFavorite v = loadVoice(templateNames()[0]);
    // The record keeps the raw stored text, and the dialog converts it when it opens.
    QCOMPARE(v.speakingRate, QStringLiteral("0,75"));
    TFormFavoritevoiceadd d;
    d.myvoiceFavorite = &v;
    d.setustart(QStringLiteral("-1"));
    QCOMPARE(d.JvSpinEdit1->text(), QStringLiteral("0.75"));
    QCOMPARE(d.TrackBar1->value(), 75);
    QCOMPARE(d.JvSpinEdit2->text(), QStringLiteral("-2.50"));

    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.JvSpinEdit1->setFocus();
    QTRY_VERIFY(d.JvSpinEdit1->hasFocus());
    typeInto(d.JvSpinEdit1, QStringLiteral("1.5"));
    d.Edit1->setFocus();
    QTRY_VERIFY(d.Edit1->hasFocus());
    d.Button1->click();
    QCOMPARE(d.notcancel, QStringLiteral("1"));
    const QStringList row = favourites()[0];
    // After saving under the German locale, the values are stored with a point. The display order
    // "1" is unchanged.
    QCOMPARE(row[6], QStringLiteral("1.5"));
    QCOMPARE(row[7], QStringLiteral("-2.5"));
    QCOMPARE(row[10], QStringLiteral("1"));
}

// ---- the manager -------------------------------------------------------------

void TestFavoriteVoiceDialogs::managerListsVoicesInDisplayOrder()
{
    // Display order sorts by number: 10 after 9.
    QCOMPARE(execute("update googleVoiceList set orderid='10' where orderid=1"), 1);
    // The orders are stored as text, so the list must sort them as numbers for 9 to come before
    // 10.
    QCOMPARE(execute("update googleVoiceList set orderid='9' where orderid=2"), 1);
    const QList<QStringList> stored = favourites();

    TFormFavoritevoice m;
    QCOMPARE(m.windowTitle(), QStringLiteral("Favorite voices"));
    QCOMPARE(m.size(), QSize(732, 354));
    QCOMPARE(m.ListView1->objectName(), QStringLiteral("ListView1"));
    QCOMPARE(m.ValueListEditorVoiceSetup->objectName(), QStringLiteral("ValueListEditorVoiceSetup"));
    QStringList headings;
    for (int c = 0; c < m.ListView1->columnCount(); ++c)
        if (!m.ListView1->isColumnHidden(c))
            headings << m.ListView1->horizontalHeaderItem(c)->text();
    QCOMPARE(headings, (QStringList{"Custom name", "Voice language", "Voice type", "Voice sex", "Voice name", "Speed",
                                    "Pitch", "Volume", "Audio device profile", "Display order"}));
    QVERIFY(m.ListView1->isColumnHidden(TFormFavoritevoice::Id));

    QCOMPARE(m.ListView1->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const QStringList &s = stored[r];
        QStringList shown;
        for (int c = 0; c <= TFormFavoritevoice::Id; ++c)
            shown << m.ListView1->item(r, c)->text();
        // The list shows voice type before sex, so stored columns 4 and 3 swap places. The hidden
        // Id comes last, at index TFormFavoritevoice::Id.
        QCOMPARE(shown, (QStringList{s[1], s[2], s[4], s[3], s[5], s[6], s[7], s[8], s[9], s[10], s[0]}));
    }
    QCOMPARE(listColumn(m.ListView1, TFormFavoritevoice::Order), (QStringList{"3", "9", "10"}));

    // Nothing is selected when the manager opens, so only adding is allowed.
    QVERIFY(m.ListView1->selectedRanges().isEmpty());
    QVERIFY(m.Actadd->isEnabled());
    QVERIFY(!m.ActEdit->isEnabled());
    QVERIFY(!m.ActDelete->isEnabled());
    QCOMPARE(m.Actadd->text(), QStringLiteral("New voice"));
    QCOMPARE(m.ActDelete->toolTip(), QStringLiteral("Delete Voice"));
    QCOMPARE(m.ListView1->actions(), (QList<QAction *>{m.Actadd, m.ActEdit, m.ActDelete}));
}

void TestFavoriteVoiceDialogs::managerSelectionFillsDetailGrid()
{
    TFormFavoritevoice m;
    QTableWidget *grid = m.ValueListEditorVoiceSetup;
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Item"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    QCOMPARE(grid->columnWidth(0), 100);
    QStringList keys;
    for (int r = 0; r < grid->rowCount(); ++r) {
        keys << grid->item(r, 0)->text();
        // Every value cell is read-only, and the grid has no edit triggers.
        QVERIFY(!(grid->item(r, 1)->flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(keys, (QStringList{"Customer name", "Language", "Voice_type", "Voice_sex", "Voice_name", "Speed", "Pitch",
                                "Volume", "Audio device profile", "Orderid"}));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(detailValues(grid), QStringList(10, QString()));

    // Selecting a row copies its ten visible columns, everything except Id, into the grid and
    // enables Edit and Delete.
    m.ListView1->selectRow(1);
    QStringList row;
    for (int c = 0; c < 10; ++c)
        row << m.ListView1->item(1, c)->text();
    QCOMPARE(detailValues(grid), row);
    QVERIFY(m.ActEdit->isEnabled());
    QVERIFY(m.ActDelete->isEnabled());

    m.ListView1->clearSelection();
    // Clearing the selection empties the grid and disables Edit again.
    QCOMPARE(detailValues(grid), QStringList(10, QString()));
    QVERIFY(!m.ActEdit->isEnabled());
}

void TestFavoriteVoiceDialogs::managerDeleteRefusesTheLastVoice()
{
    const QStringList names = templateNames();
    // The manager is built after this delete, so its list shows the single remaining voice.
    QCOMPARE(execute("delete from googleVoiceList where customname<>:a1", {names[0]}), 1);
    TFormFavoritevoice m;
    QCOMPARE(m.ListView1->rowCount(), 1);
    m.ListView1->selectRow(0);
    QVERIFY(m.ActDelete->isEnabled());
    m.ActDelete->trigger();
    // Deleting the only voice is refused with a message, and the table and the list both keep
    // their one row.
    QCOMPARE(prompter->messages, QStringList{QStringLiteral("you should have one favorite voice at least.\r\n"
                                                            "Please add antoher favorite voice then delete this "
                                                            "favorite voice!")});
    QCOMPARE(favourites().size(), 1);
    QCOMPARE(m.ListView1->rowCount(), 1);
}

void TestFavoriteVoiceDialogs::managerDeleteRemovesSelectedAtOnce()
{
    const QStringList names = templateNames();
    TFormFavoritevoice m;
    m.ListView1->selectRow(1);
    m.ActDelete->trigger();
    // Deletion asks no question. It removes the row from the table and the list, clears the
    // selection and the grid, and disables Delete.
    QCOMPARE(prompter->questions, QStringList()); // no confirmation
    QCOMPARE(templateNames(), (QStringList{names[0], names[2]}));
    QCOMPARE(listColumn(m.ListView1, TFormFavoritevoice::CustomName), (QStringList{names[0], names[2]}));
    QVERIFY(m.ListView1->selectedRanges().isEmpty());
    QCOMPARE(detailValues(m.ValueListEditorVoiceSetup), QStringList(10, QString()));
    QVERIFY(!m.ActDelete->isEnabled());

    m.ListView1->selectRow(0);
    m.ActDelete->trigger();
    QCOMPARE(templateNames(), QStringList{names[2]});
    m.ListView1->selectRow(0);
    m.ActDelete->trigger();
    // Once a single voice remains, the last delete is refused. That is the only message in the
    // whole test.
    QCOMPARE(templateNames(), QStringList{names[2]});
    QCOMPARE(prompter->messages.size(), 1);
}

void TestFavoriteVoiceDialogs::managerAddShowsNewVoice()
{
    TFormFavoritevoice m;
    bool checked = false;
    // Actadd runs the editor through exec, so it is driven from this callback; Save as new stays
    // hidden in add mode.
    whenModal(scope.get(), [&](QWidget *w) {
        auto *d = qobject_cast<TFormFavoritevoiceadd *>(w);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("New favorite voice"));
        QVERIFY(!d->Button3->isVisible());
        d->Edit1->setText(QStringLiteral("Added"));
        d->JvSpinEdit4->setValue(2);
        checked = true;
        d->Button1->click();
    });
    m.Actadd->trigger();
    QVERIFY(checked);
    // After OK, the manager reloads its list and shows the new voice once.
    QCOMPARE(m.ListView1->rowCount(), 4);
    QCOMPARE(listColumn(m.ListView1, TFormFavoritevoice::CustomName).count(QStringLiteral("Added")), 1);
    QCOMPARE(templateNames().count(QStringLiteral("Added")), 1);
}

void TestFavoriteVoiceDialogs::managerDoubleClickEditsAndResorts()
{
    const QStringList names = templateNames();
    TFormFavoritevoice m;
    // The window must be shown so that the cell rectangle is valid and the mouse events reach the
    // viewport.
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    bool checked = false;
    whenModal(scope.get(), [&](QWidget *w) {
        auto *d = qobject_cast<TFormFavoritevoiceadd *>(w);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit favorite voice"));
        QVERIFY(!d->Button3->isVisible());
        QCOMPARE(d->ifadd, QStringLiteral("-1"));
        QCOMPARE(d->Edit1->text(), names[0]);
        // The first voice gets display order 5, so after the resort it moves below the others.
        d->JvSpinEdit4->setValue(5);
        checked = true;
        d->Button1->click();
    });
    const QRect cell = m.ListView1->visualItemRect(m.ListView1->item(0, 0));
    doubleClick(m.ListView1->viewport(), cell.center());
    // Waits in case the editor opens only after the double-click event has been handled.
    QTRY_VERIFY(checked);
    QCOMPARE(listColumn(m.ListView1, TFormFavoritevoice::CustomName), (QStringList{names[1], names[2], names[0]}));
    QCOMPARE(listColumn(m.ListView1, TFormFavoritevoice::Order).last(), QStringLiteral("5"));
    // Saving an edit re-sorts the list and leaves no row selected.
    QVERIFY(m.ListView1->selectedRanges().isEmpty());
}

void TestFavoriteVoiceDialogs::managerCancelledEditKeepsListAndSelection()
{
    TFormFavoritevoice m;
    m.ListView1->selectRow(2);
    const QString before = m.ListView1->item(2, 0)->text();
    whenModal(scope.get(), [&](QWidget *w) {
        auto *d = qobject_cast<TFormFavoritevoiceadd *>(w);
        QVERIFY(d);
        d->Edit1->setText(QStringLiteral("Not saved"));
        // Cancel leaves the list unreloaded, so row 2 stays selected with its old text.
        d->Button2->click();
    });
    m.ActEdit->trigger();
    QCOMPARE(m.ListView1->selectedRanges().size(), 1);
    QCOMPARE(m.ListView1->selectedRanges().first().topRow(), 2);
    QCOMPARE(m.ListView1->item(2, 0)->text(), before);
    QCOMPARE(templateNames().count(QStringLiteral("Not saved")), 0);
}

void TestFavoriteVoiceDialogs::managerReportsAnUnreadableStoredNumber()
{
    // The second voice's speed cannot be read as a number.
    QCOMPARE(execute("update googleVoiceList set speed='fast' where orderid=2"), 1);
    TFormFavoritevoice m;
    m.ListView1->selectRow(1);
    bool opened = false;
    whenModal(scope.get(), [&](QWidget *) { opened = true; });
    m.ActEdit->trigger();
    // Edit reports the conversion error through the prompter instead of opening the editor; the
    // list keeps its three rows.
    QCOMPARE(prompter->errors, QStringList{QStringLiteral("'fast' is not a valid floating point value")});
    QVERIFY(!opened);
    QCOMPARE(m.ListView1->rowCount(), 3);
}

// QTEST_MAIN creates the application object that the widgets need and runs every private slot in
// turn.
QTEST_MAIN(TestFavoriteVoiceDialogs)
#include "test_favoritevoicedialogs.moc"
