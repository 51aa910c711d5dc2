// Times "Create sound" from the command to the file on disk for a 4,900-byte
// text, beside the service's round trip for the same request made directly
// through the client, in one run against a real companion service. The WAV
// case (the returned MP3 converted before writing) is shown for information.

#include "account/accountsession.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonclass.h"
#include "service/unitcommonfunctions.h"
#include "ssml/keyvaluegrid.h"
#include "support/formfixture.h"
#include "support/servicefixture.h"
#include "voices/voicenumbers.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts a copy and returns the element at index size/2, so 7 rounds give index 3, the
// fourth-fastest of seven; an even count would give the upper of the two middle values, and an
// empty vector must never reach it.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Appends whole copies of the sentence while one more still fits in 4,900 characters, then pads
// with spaces to exactly 4,900; the sentence is plain ASCII, so 4,900 characters are also 4,900
// UTF-8 bytes.
QString text4900()
{
    const QString sentence = QStringLiteral(
        "The companion service turns this paragraph into speech, one sentence after another, "
        "so that the desktop editor can be tried without any connection to the internet. ");
    QString text;
    while (text.size() + sentence.size() <= 4900)
        text += sentence;
    return text.leftJustified(4900, QLatin1Char(' '));
}

// Writes the reason to stderr and returns 1, so that main can hand it straight back as the exit
// status.
int fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is left alone; the variable must be set before the
    // QApplication is built, because the platform is picked at that point.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int rounds = 7;

    ServiceFixture service(QStringLiteral(VOXTRELLIS_SERVICE_PATH));
    if (!service.start())
        return fail(service.errorString() + service.output());

    const QString email = QStringLiteral("bench@example.com");
    const QString digest = md5hex(QStringLiteral("bench-secret"));
    // The mail files are listed before the sign-up request, so that newSecurityCode is told which
    // files already existed.
    const QStringList seen = service.mailFiles();
    // Both sign-up phases must answer "10000" or the bench stops; the second phase needs the code
    // fetched after the first.
    if (TmyHttpclass().SendSignUpdateFirst(QStringLiteral("SignFirst"), QStringLiteral("bench"), email, digest)
        != QLatin1String("10000"))
        return fail(QStringLiteral("sign-up refused"));
    const QString code = service.newSecurityCode(seen, email);
    if (TmyHttpclass().SendSignUpdateSecond(QStringLiteral("SignSecond"), email, digest, code)
        != QLatin1String("10000"))
        return fail(QStringLiteral("sign-up code refused"));

    FormFixture f(service.baseUrl());
    if (!f.start())
        return fail(QStringLiteral("the main window did not show"));
    // Sign-in comes after the main window has shown, and displayaccount then refreshes the form
    // with the signed-in account.
    if (!accountsession::signIn(email, digest))
        return fail(QStringLiteral("sign-in refused"));
    TForm1 &form = *f.form;
    form.displayaccount();
    // The relative names talk.mp3 and talk.wav are resolved against this folder, both when the
    // command writes them and when QFileInfo reads their sizes.
    QDir::setCurrent(f.home->path());

    f.type(text4900());
    // The text and its byte count are read back from the editor after typing, so the length sent
    // and reported is what the editor actually holds.
    const QString text = form.editorText();
    const qsizetype bytes = text.toUtf8().size();

    // The same request the command makes, read from the same voice grid.
    const KeyValueGrid &grid = *form.ValueListEditorVoiceSetup;
    const auto direct = [&] {
        QString reply;
        const int result = TmyHttpclass().getvoicefromgoogle(
            text, grid.value(QStringLiteral("Language")), grid.value(QStringLiteral("Voice_name")),
            voicenumbers::canonical(grid.value(QStringLiteral("Speed"))),
            voicenumbers::canonical(grid.value(QStringLiteral("Volume"))),
            voicenumbers::canonical(grid.value(QStringLiteral("Pitch"))), grid.value(QStringLiteral("Audio device profile")), reply,
            QStringLiteral("text"), QString::number(bytes));
        const auto record = readreply<TGooglespeech>(reply);
        // Passes only when the client call returns 1 and the reply parses to a record whose code
        // is "10000".
        return result == 1 && record.record && record.record->code == QLatin1String("10000");
    };
    // The whole command, until the output file is there.
    const auto command = [&](const QString &name) {
        // The old file is removed first, so a file left by an earlier run cannot pass the size
        // check.
        QFile::remove(name);
        form.EditSoundFile->setText(name);
        // Cleared so that any message the command shows during this run counts as a failure.
        f.prompter->messages.clear();
        form.actCreatesound->trigger();
        // Checked as soon as trigger returns: the file must exist with a non-zero size and no
        // message must have been shown.
        return QFileInfo(name).size() > 0 && f.prompter->messages.isEmpty();
    };
    // Records the elapsed milliseconds even when the run fails, then returns the run's own result.
    const auto timed = [](std::vector<double> &into, const auto &run) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = run();
        into.push_back(double(timer.nsecsElapsed()) / 1e6);
        return ok;
    };

    // One unmeasured pass of each warms the engine, the caches and the codecs.
    if (!direct() || !command(QStringLiteral("talk.mp3")) || !command(QStringLiteral("talk.wav")))
        return fail(QStringLiteral("a warm-up request failed: ") + f.prompter->messages.join(QLatin1Char(' ')));

    std::vector<double> mp3, roundTrip, wav;
    // Each round times A, B and C in that order, so slow periods on the machine fall on all three
    // alike.
    for (int round = 0; round < rounds; ++round) {
        // The || chain stops at the first failure, so the rest of that round is neither run nor
        // timed, and the prompter's messages explain why.
        if (!timed(mp3, [&] { return command(QStringLiteral("talk.mp3")); })
            || !timed(roundTrip, direct)
            || !timed(wav, [&] { return command(QStringLiteral("talk.wav")); }))
            return fail(QStringLiteral("a request failed in round %1: ").arg(round)
                        + f.prompter->messages.join(QLatin1Char(' ')));
    }

    std::printf("Create sound, %lld-byte text, median of %d rounds (A B C alternating):\n",
                static_cast<long long>(bytes), rounds);
    // The size printed is that of the file from the last round's A run.
    std::printf("  A  Create sound to talk.mp3 on disk  %8.1f ms  (%lld bytes)\n", median(mp3),
                static_cast<long long>(QFileInfo(QStringLiteral("talk.mp3")).size()));
    std::printf("  B  service round trip alone          %8.1f ms\n", median(roundTrip));
    std::printf("  C  Create sound to talk.wav on disk  %8.1f ms  (%lld bytes, MP3 converted)\n", median(wav),
                static_cast<long long>(QFileInfo(QStringLiteral("talk.wav")).size()));
    // Both figures use medians; for example A 900 ms and B 750 ms print 1.200x and 150.0 ms.
    std::printf("  ratio A / B: %.3fx   overhead A - B: %.1f ms\n", median(mp3) / median(roundTrip),
                median(mp3) - median(roundTrip));
    return 0;
}
