// The page "Create voice sound file": the output file, "Create sound", "Say it"
// and "Locate sound file".

#include "app/platform.h"
#include "app/soundfile.h"
#include "app/tform1.h"
#include "app/unitcommon.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonclass.h"
#include "ssml/keyvaluegrid.h"
#include "voices/voicenumbers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

// The order must match the extension table in SpeedButton1Click, which maps the dialog's 1-based
// filter index onto it: filter 2 (WAV) gives ".wav".
const QStringList soundFilters = {QStringLiteral("MP3 files(*.mp3)"), QStringLiteral("WAV files(*.wav)"),
                                  QStringLiteral("OGG Files(*.ogg)")};

// Every refusal and failure on this page is reported through the installed prompter's message box.
void say(const QString &text)
{
    platform::prompter().showMessage(text);
}

// Relative names resolve against the current folder, which SpeedButton1Click sets. This is why Say
// it and Locate follow the folder last chosen there.
bool outputFileExists(const QString &name)
{
    const QFileInfo info(name);
    return !name.isEmpty() && info.exists() && !info.isDir();
}

} // namespace

// Keeps only the base name of the chosen file and gives it the extension of the chosen filter. For
// example, "/music/take.wav" picked with the MP3 filter (index 1) puts "take.mp3" in the field. A
// cancelled dialog changes nothing.
void TForm1::SpeedButton1Click()
{
    const auto choice = platform::prompter().saveFileName(QString(), soundFilters, QString(), QString());
    if (!choice)
        return;
    const QFileInfo chosen(choice->path);
    QString name = chosen.fileName();
    // Only the last suffix is cut: "a.b.wav" becomes "a.b".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    static const char *const extensions[] = {".mp3", ".wav", ".ogg"};
    // An index of 0 (no filter matched) or one outside 1..3 leaves the name without an extension,
    // which actCreatesoundExecute then refuses.
    if (choice->filterIndex >= 1 && choice->filterIndex <= 3)
        name += QLatin1String(extensions[choice->filterIndex - 1]);
    EditSoundFile->setText(name);
    // The output name resolves against the current folder, which becomes the
    // folder of the file chosen here.
    QDir::setCurrent(chosen.absolutePath());
}

// The checks run in a fixed order, and the first failure reports and stops before any file is
// deleted or any request is sent. After that the old output file is deleted, the request runs with
// the busy panel shown, and the decoded audio is written to the named file.
void TForm1::actCreatesoundExecute()
{
    // A visible busy panel means a request is already running, so a second start is ignored.
    if (!Panel14->isHidden())
        return;
    if (!Unitcommon::isSignedIn()) {
        say(QStringLiteral("you are not signed in, please sign in!"));
        // showSignInDialog leaves the account label alone, so displayaccount refreshes it
        // afterwards.
        showSignInDialog();
        displayaccount();
        return;
    }
    const QString fileName = Unitcommon::trimSpaceAndControl(EditSoundFile->text());
    // The trimmed name is written back so the field shows the exact name that will be used.
    EditSoundFile->setText(fileName);
    if (fileName.isEmpty()) {
        say(QStringLiteral("Please setup output voice audio file name!"));
        return;
    }
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The extension is taken after the last dot and lowercased, so "Take.MP3" gives "mp3". A name
    // with no dot gives an empty extension, which is refused.
    const QString extension = dot < 0 ? QString() : fileName.mid(dot).remove(QLatin1Char('.')).toLower();
    if (extension != QLatin1String("mp3") && extension != QLatin1String("ogg") && extension != QLatin1String("wav")) {
        say(QStringLiteral("Please setup an output voice audio file format that must be mp3 or ogg or wav!"));
        return;
    }
    const QString text = editorText();
    if (Unitcommon::trimSpaceAndControl(text).isEmpty()) {
        say(QStringLiteral("Please input the text/SSML you want to convert to sound!"));
        return;
    }
    const QString language = ValueListEditorVoiceSetup->value(QStringLiteral("Language"));
    if (language.isEmpty()) {
        say(QStringLiteral("Please setup the language you want to speak!"));
        return;
    }
    const QString voiceName = ValueListEditorVoiceSetup->value(QStringLiteral("Voice_name"));
    if (voiceName.isEmpty()) {
        say(QStringLiteral("Please setup the voice_name you want to speak!"));
        return;
    }
    // The limit counts UTF-8 bytes, not characters. For example, 2000 characters of three-byte
    // text make 6000 bytes and are refused.
    const qsizetype length = text.toUtf8().size();
    if (length > 5000) {
        say(QStringLiteral("5000 characters limit exceeded! Please reduce it."));
        return;
    }
    // Numbers go out with a point, also those of a voice stored with a comma.
    const QString speed = voicenumbers::canonical(ValueListEditorVoiceSetup->value(QStringLiteral("Speed")));
    const QString volume = voicenumbers::canonical(ValueListEditorVoiceSetup->value(QStringLiteral("Volume")));
    const QString pitch = voicenumbers::canonical(ValueListEditorVoiceSetup->value(QStringLiteral("Pitch")));
    const QString profile = ValueListEditorVoiceSetup->value(QStringLiteral("Audio device profile"));
    // The first tab sends the editor text as plain text; any other tab sends it as SSML.
    const QString mymode = TabControl1->currentIndex() == 0 ? QStringLiteral("text") : QStringLiteral("ssml");

    // An existing output file is removed before the request. If it cannot be removed, nothing is
    // sent.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName)) {
        say(QStringLiteral("Can not delete file:") + fileName + QStringLiteral(".\nPlease sure the file is not opened by any other application."));
        return;
    }

    Panel14->show();
    Panel14->raise();
    Panel14->repaint();
    // Draw the busy panel once; input waits until the request has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QString reply;
    const int result = TmyHttpclass().getvoicefromgoogle(text, language, voiceName, speed, volume, pitch, profile,
                                                         reply, mymode, QString::number(length));
    // A negative result or an empty reply is reported as a network problem. The literal reply
    // "error" is reported as a setup problem.
    if (result < 0 || reply.isEmpty()) {
        Panel14->hide();
        say(QStringLiteral("An error happened, please check your network!"));
        return;
    }
    if (reply == QLatin1String("error")) {
        Panel14->hide();
        say(QStringLiteral("An error happened, please check your setup!"));
        return;
    }
    // A reply that fails to parse, or that has no record, is treated as a network failure.
    const auto record = readreply<TGooglespeech>(reply);
    if (record.failed || !record.record) {
        Panel14->hide();
        say(QStringLiteral("An error happened, please check your network!"));
        return;
    }
    // Reply code 13000 clears the sign-in state and refreshes the account label. Any code other
    // than 10000 is reported as an output setting failure.
    if (record.record->code == QLatin1String("13000")) {
        Panel14->hide();
        say(QStringLiteral("Someone else signed in, you sign out now."));
        Unitcommon::loginstate.clear();
        displayaccount();
        return;
    }
    if (record.record->code != QLatin1String("10000")) {
        Panel14->hide();
        say(QStringLiteral("An error happened, please check your output sound file setting!"));
        displayaccount();
        return;
    }
    // The audio field is base64 and is decoded into fileName. A failed write gets the same message
    // as a bad reply code.
    if (!writebase64file(record.record->audio, fileName)) {
        Panel14->hide();
        say(QStringLiteral("An error happened, please check your output sound file setting!"));
        return;
    }
    // Every exit after the panel was shown hides it again. Only success also recomputes the
    // actions, so Say it and Locate become enabled for the new file.
    Panel14->hide();
    displayaccount();
    updateActions();
}

void TForm1::actSayitExecute()
{
    // The field is used as typed; a relative name resolves against the folder set by
    // SpeedButton1Click.
    platform::shell().openFile(EditSoundFile->text());
}

void TForm1::actlocatefileExecute()
{
    platform::shell().showInFileManager(EditSoundFile->text());
}

void TForm1::actSayitUpdate()
{
    actSayit->setEnabled(outputFileExists(EditSoundFile->text()));
}

void TForm1::actlocatefileUpdate()
{
    actlocatefile->setEnabled(outputFileExists(EditSoundFile->text()));
}
