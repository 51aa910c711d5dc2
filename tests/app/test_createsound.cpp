// "Create sound" end to end: the main window, a real companion service on
// 127.0.0.1 and the sound files read back with libsndfile.

#include "account/accountsession.h"
#include "service/localservers.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonfunctions.h"
#include "ssml/keyvaluegrid.h"
#include "support/formfixture.h"
#include "support/servicefixture.h"
#include "support/soundread.h"
#include "voices/tvoicefavorite.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>


namespace {

// One account for the whole run. Every test signs in with this address and the digest below.
const QString email = QStringLiteral("speaker@example.com");
const QString digest = md5hex(QStringLiteral("secret1"));

} // namespace

class TestCreateSound : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> service;
    // A new window fixture is made for each test in init and dropped in cleanup.
    std::unique_ptr<FormFixture> f;
    QString folder;

    TForm1 *form() const { return f->form.get(); }

    // The prompt list is cleared just before the trigger, so every check sees only the prompts
    // from this creation.
    void create(const QString &fileName, const QString &text)
    {
        form()->EditSoundFile->setText(fileName);
        form()->setEditorText(text);
        f->prompter->messages.clear();
        form()->actCreatesound->trigger();
    }
    QString at(const QString &name) const { return folder + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        // One account for the whole run, signed up through the real service.
        service = std::make_unique<ServiceFixture>();
        QVERIFY2(service->start(), qPrintable(service->errorString() + service->output()));
        const QStringList seen = service->mailFiles();
        QCOMPARE(TmyHttpclass().SendSignUpdateFirst(QStringLiteral("SignFirst"), QStringLiteral("speaker"), email, digest),
                 QStringLiteral("10000"));
        const QString code = service->newSecurityCode(seen, email);
        QVERIFY(!code.isEmpty());
        QCOMPARE(TmyHttpclass().SendSignUpdateSecond(QStringLiteral("SignSecond"), email, digest, code),
                 QStringLiteral("10000"));
    }

    // Restarts the service if an earlier test stopped it. The window is started first, then signed
    // in directly, and displayaccount refreshes the account label to match.
    void init()
    {
        if (!service->isRunning())
            QVERIFY(service->start());
        f = std::make_unique<FormFixture>(service->baseUrl());
        QVERIFY(f->start());
        QVERIFY(accountsession::signIn(email, digest));
        form()->displayaccount();
        folder = f->home->path();
        QDir::setCurrent(folder); // the output name resolves here
    }

    void cleanup() { f.reset(); }
    void cleanupTestCase() { service.reset(); }

    // The expected major formats are libsndfile's. The capital-extension row shows the extension
    // is matched without regard to case.
    void writesTheKindTheNameAsksFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("major");
        QTest::newRow("wav") << QStringLiteral("talk.wav") << int(SF_FORMAT_WAV);
        QTest::newRow("mp3") << QStringLiteral("talk.mp3") << int(SF_FORMAT_MPEG);
        QTest::newRow("ogg") << QStringLiteral("talk.ogg") << int(SF_FORMAT_OGG);
        QTest::newRow("capital extension") << QStringLiteral("Talk.MP3") << int(SF_FORMAT_MPEG);
    }

    void writesTheKindTheNameAsksFor()
    {
        QFETCH(QString, name);
        QFETCH(int, major);
        form()->updateActions();
        // Say-it stays disabled until a sound has been made, and is enabled afterwards.
        QVERIFY(!form()->actSayit->isEnabled());
        create(name, QStringLiteral("Hello, this is a short test of the speech service."));
        QCOMPARE(f->prompter->messages, QStringList());
        const SoundRead sound = readSound(at(name));
        QVERIFY(sound.ok);
        QCOMPARE(sound.major, major);
        // The short sentence must give between one and ten seconds of sound. The failure message
        // shows the actual length.
        QVERIFY2(sound.seconds > 1.0 && sound.seconds < 10.0, qPrintable(QString::number(sound.seconds)));
        QVERIFY(form()->Panel14->isHidden());
        QCOMPARE(form()->Labelemailaccount->text(), QStringLiteral("Account: ") + email);
        form()->updateActions();
        QVERIFY(form()->actSayit->isEnabled());
        QVERIFY(form()->actlocatefile->isEnabled());
        // For the record: a picture of the window after a sound was made.
        if (qEnvironmentVariableIsSet("VOXTRELLIS_SCREENSHOT_DIR"))
            form()->grab().save(qEnvironmentVariable("VOXTRELLIS_SCREENSHOT_DIR") + QStringLiteral("/createsound.png"));
        // The shell stub records the file that was played and the file that was shown. Both are
        // the bare output name.
        form()->actSayit->trigger();
        form()->actlocatefile->trigger();
        QCOMPARE(f->shell->files, QStringList{name});
        QCOMPARE(f->shell->shown, QStringList{name});
    }

    // Sends the same markup twice: once on tab 1, read as SSML, and once on tab 0, read as plain
    // text.
    void ssmlModeSendsTheMarkupAsSsml()
    {
        const QString markup = QStringLiteral("<speak>One.<break time=\"8s\"/>Two.</speak>");
        form()->TabControl1->setCurrentIndex(1);
        create(QStringLiteral("ssml.wav"), markup);
        const double ssml = readSound(at(QStringLiteral("ssml.wav"))).seconds;
        form()->TabControl1->setCurrentIndex(0);
        create(QStringLiteral("text.wav"), markup);
        const double text = readSound(at(QStringLiteral("text.wav"))).seconds;
        // Only markup read as SSML holds the eight-second pause.
        QVERIFY2(ssml > 8.0 && text < 8.0, qPrintable(QStringLiteral("%1 %2").arg(ssml).arg(text)));
    }

    // Each row breaks exactly one check and passes the ones before it, so the expected prompt
    // names the first check that fails. No other prompt may appear.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("Hello");
        const QString lang = QStringLiteral("English (America)");
        const QString voice = QStringLiteral("en-US-Standard-A");
        QTest::newRow("empty name") << QStringLiteral("  ") << ok << lang << voice
                                    << QStringLiteral("Please setup output voice audio file name!");
        const QString format = QStringLiteral("Please setup an output voice audio file format that must be mp3 or ogg or wav!");
        QTest::newRow("mp4") << QStringLiteral("talk.mp4") << ok << lang << voice << format;
        QTest::newRow("no extension") << QStringLiteral("talk") << ok << lang << voice << format;
        QTest::newRow("blank text") << QStringLiteral("a.wav") << QStringLiteral(" \r\n \t") << lang << voice
                                    << QStringLiteral("Please input the text/SSML you want to convert to sound!");
        QTest::newRow("no language") << QStringLiteral("a.wav") << ok << QString() << voice
                                     << QStringLiteral("Please setup the language you want to speak!");
        QTest::newRow("no voice") << QStringLiteral("a.wav") << ok << lang << QString()
                                  << QStringLiteral("Please setup the voice_name you want to speak!");
        const QString limit = QStringLiteral("5000 characters limit exceeded! Please reduce it.");
        // 5001 ASCII letters make 5001 UTF-8 bytes, one over the limit.
        QTest::newRow("5001 bytes") << QStringLiteral("a.wav") << QString(5001, QLatin1Char('a')) << lang << voice
                                    << limit;
        // U+00E9 takes two bytes in UTF-8. 2501 of them make 5002 bytes, so the limit is exceeded
        // with only 2501 characters.
        QTest::newRow("2501 two-byte letters")
            << QStringLiteral("a.wav") << QString(2501, QChar(0xe9)) << lang << voice << limit;
    }

    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(QString, message);
        form()->currentvoice->language = language;
        form()->currentvoice->Voice_name = voice;
        form()->showcurrentvoice(QStringLiteral("0"));
        create(name, text);
        QCOMPARE(f->prompter->messages, QStringList{message});
        // The name box ends up holding the trimmed name.
        QCOMPARE(form()->EditSoundFile->text(), name.trimmed());
        // No file may appear under the trimmed name. For the blank name there is nothing to look
        // for.
        QVERIFY(!QFileInfo::exists(at(name.trimmed())) || name.trimmed().isEmpty());
    }

    void limitCountsBytes_data()
    {
        QTest::addColumn<QString>("text");
        // Exactly at the limit: 5000 ASCII bytes, or 2500 × 2 bytes, both pass.
        QTest::newRow("5000 bytes") << QString(5000, QLatin1Char('a'));
        QTest::newRow("2500 two-byte letters") << QString(2500, QChar(0xe9));
    }

    void limitCountsBytes()
    {
        QFETCH(QString, text);
        create(QStringLiteral("long.mp3"), text);
        QCOMPARE(f->prompter->messages, QStringList());
        QVERIFY(readSound(at(QStringLiteral("long.mp3"))).ok);
    }

    // While not signed in, creating a sound prompts and opens the sign-in dialog. A timer firing
    // every 10 ms rejects whatever modal dialog is active and counts it; exactly one must appear,
    // and no file may be written.
    void notSignedInOpensTheSignInDialog()
    {
        Unitcommon::loginstate.clear();
        int dialogs = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&dialogs] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++dialogs;
                d->reject();
            }
        });
        closer.start(10);
        create(QStringLiteral("a.wav"), QStringLiteral("Hello"));
        closer.stop();
        QCOMPARE(f->prompter->messages, QStringList{"you are not signed in, please sign in!"});
        QCOMPARE(dialogs, 1);
        QCOMPARE(form()->Labelemailaccount->text(), QStringLiteral("You are not signed in!"));
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("a.wav"))));
    }

    // A file with the same name already exists before the request. After the service failure no
    // file of that name remains, and the progress panel is hidden.
    void serviceDownLeavesNoFile()
    {
        QFile old(at(QStringLiteral("down.wav")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        service->stop();
        create(QStringLiteral("down.wav"), QStringLiteral("Hello"));
        QCOMPARE(f->prompter->messages, QStringList{"An error happened, please check your network!"});
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("down.wav"))));
        QVERIFY(form()->Panel14->isHidden());
    }

    // A second sign-in for the same account, made outside the window, leaves the window's session
    // stale. The next creation prompts, signs out, and switches the menu back to sign-in.
    void signInElsewhereSignsOut()
    {
        QString token;
        QCOMPARE(TmyHttpclass().SendSignIn(QStringLiteral("login"), email, digest, token), QStringLiteral("10000"));
        create(QStringLiteral("late.wav"), QStringLiteral("Hello"));
        QCOMPARE(f->prompter->messages, QStringList{"Someone else signed in, you sign out now."});
        QVERIFY(!Unitcommon::isSignedIn());
        QCOMPARE(form()->Labelemailaccount->text(), QStringLiteral("You are not signed in!"));
        form()->updateActions();
        QVERIFY(form()->actLogin->isVisible());
        QVERIFY(!form()->actLogout->isVisible());
    }

    // Four replies that are not a sound: the plain word error, a body that is not JSON, a JSON
    // code other than the success one, and the success code with audio data that is not a sound.
    // Each maps to its own prompt.
    void repliesThatAreNoSound_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("error") << QByteArray("error") << QStringLiteral("An error happened, please check your setup!");
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>")
                                  << QStringLiteral("An error happened, please check your network!");
        QTest::newRow("other code") << QByteArray("{\"code\":\"15006\",\"msg\":\"range\"}")
                                    << QStringLiteral("An error happened, please check your output sound file setting!");
        QTest::newRow("audio that is no sound")
            << QByteArray("{\"code\":\"10000\",\"audio\":\"cGxhaW4gd29yZHM=\"}")
            << QStringLiteral("An error happened, please check your output sound file setting!");
    }

    // A recording server gives one fixed reply, and the service URL is pointed at it for this test
    // only. The window stays signed in, sends exactly one request in text mode, and writes no
    // file.
    void repliesThatAreNoSound()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        RecordingServer peer;
        peer.setReply(reply.toStdString());
        Unitcommon::serviceurl = peer.baseUrl() + QStringLiteral("myservice/texttospeechv1/");
        create(QStringLiteral("reply.mp3"), QStringLiteral("Hello"));
        QCOMPARE(f->prompter->messages, QStringList{message});
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("reply.mp3"))));
        QVERIFY(Unitcommon::isSignedIn());
        QCOMPARE(peer.requests().size(), size_t(1));
        QCOMPARE(peer.requests().front().params.find("mymode")->second, std::string("text"));
    }

    // Each queued save choice is a path and a 1-based filter index into the MP3, WAV, OGG list.
    // Choosing "music/talk" with filter 2 gives "talk.wav" and makes that folder the current one.
    // Choosing "talk.mp3" with filter 3 gives "talk.ogg", so the filter decides the extension. A
    // third click finds no queued choice, acts as cancel, and changes nothing.
    void outputDialogSetsNameAndFolder()
    {
        QDir(folder).mkpath(QStringLiteral("music"));
        f->prompter->saveChoices.push_back({at(QStringLiteral("music/talk")), 2});
        form()->SpeedButton1Click();
        QCOMPARE(form()->EditSoundFile->text(), QStringLiteral("talk.wav"));
        QCOMPARE(QDir::currentPath(), QDir(at(QStringLiteral("music"))).canonicalPath());
        f->prompter->saveChoices.push_back({at(QStringLiteral("music/talk.mp3")), 3});
        form()->SpeedButton1Click();
        QCOMPARE(form()->EditSoundFile->text(), QStringLiteral("talk.ogg"));
        form()->SpeedButton1Click(); // cancelled: nothing changes
        QCOMPARE(form()->EditSoundFile->text(), QStringLiteral("talk.ogg"));
        QCOMPARE(f->prompter->saveFilters,
                 (QStringList{"MP3 files(*.mp3)", "WAV files(*.wav)", "OGG Files(*.ogg)"}));
    }
};

QTEST_MAIN(TestCreateSound)
#include "test_createsound.moc"
