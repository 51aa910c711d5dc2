// The voice panel of the main window: the current voice, picking another,
// "Edit voice" and the favourite voices manager.

#include "data/tclasssqllite.h"
#include "service/localservers.h"
#include "ssml/dialogs/numberbox.h"
#include "ssml/keyvaluegrid.h"
#include "support/formfixture.h"
#include "voices/tformfavoritevoice.h"
#include "voices/tformfavoritevoiceadd.h"
#include "voices/tvoicefavorite.h"
#include "voices/tvoicefavorites.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <functional>

// Each test slot gets a new FormFixture from init(), and cleanup() destroys it.
class TestVoicePanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FormFixture> f;
    TForm1 *form() const { return f->form.get(); }
    KeyValueGrid *grid() const { return form()->ValueListEditorVoiceSetup; }

    // Reads the names from storage through its own TclassSqlLite rather than from the combo box,
    // so the tests can compare the panel with the database.
    QStringList names() const
    {
        QStringList list;
        TclassSqlLite().getfrivatevoicelist(list);
        return list;
    }
    TvoiceFavorite stored(const QString &name) const
    {
        TvoiceFavorite voice;
        TclassSqlLite().getfrivatevoiceone(name, voice);
        return voice;
    }
    // QComboBox emits activated only for user interaction, not for setCurrentIndex, so the signal
    // is emitted by hand to run the form's handler as a user's pick would.
    void pick(int index)
    {
        form()->ComboBoxfrivatevoicelist->setCurrentIndex(index);
        emit form()->ComboBoxfrivatevoicelist->activated(index);
    }
    // The call under test opens a modal dialog and blocks in its event loop. The zero-delay timer
    // fires inside that loop, finds the dialog as the active modal widget and hands it to fill.
    // fill must close the dialog, or the call never returns.
    template <typename Dialog>
    void answer(std::function<void(Dialog *)> fill)
    {
        QTimer::singleShot(0, this, [fill] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            fill(dialog);
        });
    }
    // The grid must list exactly these eight lines in this order, and the form's current voice
    // must carry the same custom name.
    void showsVoice(const TvoiceFavorite &v)
    {
        QCOMPARE(grid()->lines(), (QStringList{"Language=" + v.language, "Voice_type=" + v.Voice_type,
                                                "Voice_sex=" + v.Voice_sex, "Voice_name=" + v.Voice_name,
                                                "Speed=" + v.speakingRate, "Pitch=" + v.pitch,
                                                "Volume=" + v.volumeGainDb, "Audio device profile=" + v.Voice_Profiles}));
        QCOMPARE(form()->currentvoice->customname, v.customname);
    }

private slots:
    void init()
    {
        f = std::make_unique<FormFixture>();
        QVERIFY(f->start());
    }
    // Restores the C locale, because rateIsStoredAndSentWithAPoint sets a German default that
    // would otherwise leak into later slots.
    void cleanup()
    {
        f.reset();
        QLocale::setDefault(QLocale::c());
    }

    // At start the combo box lists every stored voice with the first one selected. The grid shows
    // that voice read-only, with a first column 100 pixels wide.
    void firstVoiceIsCurrentAtStart()
    {
        const QStringList all = names();
        QVERIFY(all.size() >= 3);
        QCOMPARE(form()->ComboBoxfrivatevoicelist->count(), all.size());
        QCOMPARE(form()->ComboBoxfrivatevoicelist->currentText(), all.first());
        showsVoice(stored(all.first()));
        QCOMPARE(grid()->columnWidth(0), 100);
        for (int row = 0; row < grid()->rowCount(); ++row)
            QVERIFY(grid()->isRowReadOnly(row));
    }

    void pickingAnotherVoiceShowsIt()
    {
        pick(1);
        showsVoice(stored(names().at(1)));
        // The key "voice_NAME" differs in case from the Voice_name line, so value() is expected to
        // ignore letter case.
        QCOMPARE(grid()->value(QStringLiteral("voice_NAME")), stored(names().at(1)).Voice_name);
    }

    // Button5Click opens the add dialog from the panel, where "Save as new" (Button3) is shown.
    // Saving with Button1 under a new name replaces the picked voice, so the old name disappears
    // and the new one becomes current.
    void editVoiceWithANewNameSelectsIt()
    {
        pick(1);
        const QString before = names().at(1);
        answer<TFormFavoritevoiceadd>([](TFormFavoritevoiceadd *d) {
            QVERIFY(d->Button3->isVisible()); // "Save as new" is offered from the panel
            d->Edit1->setText(QStringLiteral("Zed voice"));
            d->Button1->click();
        });
        form()->Button5Click();
        QVERIFY(names().contains(QStringLiteral("Zed voice")));
        QVERIFY(!names().contains(before));
        QCOMPARE(form()->ComboBoxfrivatevoicelist->currentText(), QStringLiteral("Zed voice"));
        showsVoice(stored(QStringLiteral("Zed voice")));
    }

    // Button2 leaves without saving, so the selection, the grid lines and the stored names all
    // stay as they were.
    void editVoiceCancelledChangesNothing()
    {
        pick(2);
        const QStringList lines = grid()->lines();
        answer<TFormFavoritevoiceadd>([](TFormFavoritevoiceadd *d) {
            d->Edit1->setText(QStringLiteral("Never saved"));
            d->Button2->click();
        });
        form()->Button5Click();
        QCOMPARE(form()->ComboBoxfrivatevoicelist->currentIndex(), 2);
        QCOMPARE(grid()->lines(), lines);
        QVERIFY(!names().contains(QStringLiteral("Never saved")));
    }

    // Closing the manager, even by reject, reloads the panel and selects index 0, whatever was
    // picked before.
    void closingTheManagerMakesTheFirstVoiceCurrent()
    {
        pick(2);
        answer<TFormFavoritevoice>([](TFormFavoritevoice *d) { d->reject(); });
        form()->actFormFavoritevoice->trigger();
        QCOMPARE(form()->ComboBoxfrivatevoicelist->currentIndex(), 0);
        showsVoice(stored(names().first()));
    }

    // The voice is deleted straight from storage while the manager is open. After it closes, the
    // panel no longer lists the voice and shows the new first one.
    void deletingTheCurrentVoiceInTheManager()
    {
        const QString first = names().first();
        const QString id = stored(first).Id;
        answer<TFormFavoritevoice>([id](TFormFavoritevoice *d) {
            QCOMPARE(TvoiceFavorites().deletevoice(id), 1);
            d->reject();
        });
        form()->actFormFavoritevoice->trigger();
        QVERIFY(!names().contains(first));
        QCOMPARE(form()->ComboBoxfrivatevoicelist->currentText(), names().first());
        showsVoice(stored(names().first()));
    }

    // Under a German default locale the spin box could format 1.5 as "1,5". The rate must still be
    // stored, shown in the grid and sent to the service as "1.5".
    void rateIsStoredAndSentWithAPoint()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        answer<TFormFavoritevoiceadd>([](TFormFavoritevoiceadd *d) {
            d->JvSpinEdit1->setValue(1.5);
            d->Button1->click();
        });
        form()->Button5Click();
        const QString name = form()->ComboBoxfrivatevoicelist->currentText();
        QCOMPARE(stored(name).speakingRate, QStringLiteral("1.5"));
        QCOMPARE(grid()->value(QStringLiteral("Speed")), QStringLiteral("1.5"));

        // What goes to the service.
        RecordingServer server;
        server.setReply("{\"code\":\"99999\"}");
        // Points the service at the recording server and marks the user as signed in, so
        // actCreatesoundExecute sends exactly one request, which the test can inspect.
        Unitcommon::serviceurl = server.baseUrl() + QStringLiteral("myservice/texttospeechv1/");
        Unitcommon::loginstate = Unitcommon::signedIn;
        form()->EditSoundFile->setText(QStringLiteral("rate.mp3"));
        form()->setEditorText(QStringLiteral("Hello"));
        form()->actCreatesoundExecute();
        const auto requests = server.requests();
        QCOMPARE(requests.size(), size_t(1));
        // SoundConfig carries the voice settings as JSON. The rate must appear as the string
        // "1.5", and QVERIFY2 prints the whole value if it does not.
        const auto config = requests.front().params.find("SoundConfig");
        QVERIFY(config != requests.front().params.end());
        QVERIFY2(config->second.find("\"speakingRate\":\"1.5\"") != std::string::npos, config->second.c_str());
    }
};

QTEST_MAIN(TestVoicePanel)
#include "test_voicepanel.moc"
