// Document files: New, Open, Save, Save as and the question to save changes,
// on real files in a temporary folder.

#include "editor/documentfile.h"
#include "support/formfixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY needs a void function; a failure only leaves this helper.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The tests compare prompter messages with these exact texts. Save as has a text of its own,
// separate from Save's.
const QString saveFailed = QStringLiteral("Cannot save the file, please make sure no other application opened it!");
const QString saveAsFailed = QStringLiteral("Cannot save the file, please make sure on other applicaiotn opened it!");
const QString openFailed = QStringLiteral("Cannot open the file, please make sure no other application opened it!");

} // namespace

// Each test gets a fresh form fixture in its own home folder. plain.txt is written there first so
// that unwritable() can use it as a folder that is really a file.
class TestDocumentFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<FormFixture> f;
    QString dir;

    QString path(const char *name) const { return dir + QLatin1Char('/') + QLatin1String(name); }
    // updateActions runs first because the action state is recalculated there. Without it, the
    // result could reflect text from before the last edit.
    bool saveEnabled() const
    {
        f->form->updateActions();
        return f->form->actFilesave->isEnabled();
    }
    // A path that cannot be written, whoever runs the test: its folder is a file.
    QString unwritable() const { return path("plain.txt") + QStringLiteral("/doc.txt"); }

private slots:
    void init()
    {
        f = std::make_unique<FormFixture>();
        QVERIFY(f->start());
        dir = f->home->path();
        writeBytes(path("plain.txt"), "plain");
    }
    void cleanup() { f.reset(); }

    // Saving keeps line breaks as given and writes UTF-8, so é becomes two bytes. Loading keeps a
    // byte order mark as U+FEFF. Invalid UTF-8 and a missing file both give no value, while an
    // empty file gives an empty string.
    void fileFormat()
    {
        QVERIFY(savetextfile(QStringLiteral("a\r\nb\né\n"), path("w.txt")));
        QCOMPARE(readBytes(path("w.txt")), QByteArray("a\r\nb\n\xc3\xa9\n"));
        writeBytes(path("bom.txt"), "\xef\xbb\xbfhi");
        QCOMPARE(loadtextfile(path("bom.txt")), std::optional<QString>(QStringLiteral("\ufeffhi")));
        writeBytes(path("latin1.txt"), "caf\xe9");
        QVERIFY(!loadtextfile(path("latin1.txt")));
        writeBytes(path("empty.txt"), "");
        QCOMPARE(loadtextfile(path("empty.txt")), std::optional<QString>(QString()));
        QVERIFY(!loadtextfile(path("missing.txt")));
        QVERIFY(!savetextfile(QStringLiteral("x"), unwritable()));
    }

    // Save follows a comparison with the saved text, not an edit flag. Typing then deleting, or
    // typing then undoing, disables it again. Save as stays enabled throughout.
    void saveFollowsTheComparison()
    {
        QVERIFY(!saveEnabled());
        f->form->updateActions();
        QVERIFY(f->form->actFilesaveas->isEnabled());
        f->type(QStringLiteral("a"));
        QVERIFY(saveEnabled());
        f->sci(QsciScintillaBase::SCI_DELETEBACK);
        QVERIFY(!saveEnabled());
        f->type(QStringLiteral("b"));
        QVERIFY(saveEnabled());
        f->form->actUndoExecute();
        QVERIFY(!saveEnabled());
    }

    // The first Save on a new document takes its name from the scripted dialog. The second Save
    // finds no scripted choice and still writes, which shows it reuses the current file.
    void saveAsksForANameOnlyForANewDocument()
    {
        f->type(QStringLiteral("one"));
        f->prompter->saveChoices.push_back({path("one.txt"), 1});
        f->form->updateActions();
        f->form->actFilesave->trigger();
        QCOMPARE(readBytes(path("one.txt")), QByteArray("one"));
        QCOMPARE(f->form->currentfile, path("one.txt"));
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-one.txt"));
        QVERIFY(!saveEnabled());

        f->type(QStringLiteral(" two"));
        f->form->updateActions();
        f->form->actFilesave->trigger(); // no dialog this time: none is scripted
        QCOMPARE(readBytes(path("one.txt")), QByteArray("one two"));
        QVERIFY(!saveEnabled());
    }

    // Save as opens its dialog at the current file. New clears the text and the file name, and the
    // caption reads New.
    void openAndSaveAsSetTheCaption()
    {
        writeBytes(path("story.txt"), "once");
        f->prompter->openChoices.push_back({path("story.txt"), 1});
        f->form->actFileOpen->trigger();
        QCOMPARE(f->form->editorText(), QStringLiteral("once"));
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-story.txt"));
        QVERIFY(!saveEnabled());

        f->prompter->saveChoices.push_back({path("copy.txt"), 1});
        f->form->actFilesaveas->trigger();
        QCOMPARE(f->prompter->saveInitialPath, path("story.txt"));
        QCOMPARE(readBytes(path("copy.txt")), QByteArray("once"));
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-copy.txt"));

        f->form->actFileNew->trigger();
        QCOMPARE(f->form->editorText(), QString());
        QCOMPARE(f->form->currentfile, QString());
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-New"));
    }

    // A name not ending in .txt gets ".txt" appended, so notes.md becomes notes.md.txt. The check
    // ignores case, so Upper.TXT is kept as it is.
    void savedNamesEndInTxt()
    {
        f->type(QStringLiteral("x"));
        f->prompter->saveChoices.push_back({path("notes.md"), 1});
        f->form->actFilesaveasExecute();
        QCOMPARE(f->form->currentfile, path("notes.md.txt"));
        QCOMPARE(readBytes(path("notes.md.txt")), QByteArray("x"));
        f->prompter->saveChoices.push_back({path("Upper.TXT"), 1});
        f->form->actFilesaveasExecute();
        QCOMPARE(f->form->currentfile, path("Upper.TXT"));
    }

    // New answered Yes saves through the Save path, so it shows Save's message.
    void writeFailuresLeaveTheDocumentAsItWas_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save") << QStringLiteral("save") << saveFailed;
        QTest::newRow("Save as") << QStringLiteral("saveas") << saveAsFailed;
        QTest::newRow("New, answered Yes") << QStringLiteral("new") << saveFailed;
    }

    // Each command fails to write. After the failure there must be exactly one message, the edited
    // text, the same current file, Save still enabled, and the original file unchanged.
    void writeFailuresLeaveTheDocumentAsItWas()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        writeBytes(path("old.txt"), "old");
        f->prompter->openChoices.push_back({path("old.txt"), 1});
        f->form->actFileOpen->trigger();
        f->type(QStringLiteral("new "));
        if (command == QLatin1String("save"))
            f->form->currentfile = unwritable(); // the document's own file has become unwritable
        // Both an answer and a save choice are queued for every case, whichever ones the command
        // consumes.
        f->prompter->answers.push_back(Answer::Yes);
        f->prompter->saveChoices.push_back({unwritable(), 1});
        // This is captured after the Save case has redirected the file. The check is therefore
        // that a failure neither restores nor replaces it.
        const QString fileBefore = f->form->currentfile;
        if (command == QLatin1String("save"))
            f->form->actFilesaveExecute();
        else if (command == QLatin1String("saveas"))
            f->form->actFilesaveas->trigger();
        else
            f->form->actFileNew->trigger();
        QCOMPARE(f->prompter->messages, QStringList{message});
        QCOMPARE(f->form->editorText(), QStringLiteral("new old"));
        QCOMPARE(f->form->currentfile, fileBefore);
        QVERIFY(saveEnabled());
        QCOMPARE(readBytes(path("old.txt")), QByteArray("old"));
    }

    // Answering No discards nothing from the editor. When the open is then refused, the user's
    // text "mine" stays.
    void invalidUtf8IsRefusedAndTheTextKept()
    {
        writeBytes(path("latin1.txt"), "caf\xe9");
        f->type(QStringLiteral("mine"));
        f->prompter->answers.push_back(Answer::No);
        f->prompter->openChoices.push_back({path("latin1.txt"), 1});
        f->form->actFileOpen->trigger();
        QCOMPARE(f->prompter->messages, QStringList{openFailed});
        QCOMPARE(f->form->editorText(), QStringLiteral("mine"));
    }

    void byteOrderMarkStaysInTheText()
    {
        writeBytes(path("bom.txt"), "\xef\xbb\xbfhello");
        f->prompter->openChoices.push_back({path("bom.txt"), 1});
        f->form->actFileOpen->trigger();
        QCOMPARE(f->form->editorText(), QStringLiteral("\ufeffhello"));
        QVERIFY(!saveEnabled());
    }

    // After No and a cancelled open dialog, the text stays and Save is disabled. The current file
    // is cleared, while the caption still names a.txt and the file itself is unchanged.
    void openAnsweredNoThenCancelled()
    {
        writeBytes(path("a.txt"), "a");
        f->prompter->openChoices.push_back({path("a.txt"), 1});
        f->form->actFileOpen->trigger();
        f->type(QStringLiteral("edited "));
        f->prompter->answers.push_back(Answer::No);
        f->form->actFileOpen->trigger(); // no open choice scripted: cancelled
        QCOMPARE(f->form->editorText(), QStringLiteral("edited a"));
        QVERIFY(!saveEnabled());
        QCOMPARE(f->form->currentfile, QString());
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-a.txt"));
        QCOMPARE(readBytes(path("a.txt")), QByteArray("a"));
    }

    // Yes saves the draft and adopts its name. The cancelled open dialog then leaves the caption
    // at New.
    void openAnsweredYesThenCancelled()
    {
        f->type(QStringLiteral("draft"));
        f->prompter->answers.push_back(Answer::Yes);
        f->prompter->saveChoices.push_back({path("draft.txt"), 1});
        f->form->actFileOpen->trigger();
        QCOMPARE(readBytes(path("draft.txt")), QByteArray("draft"));
        QCOMPARE(f->form->currentfile, path("draft.txt"));
        QCOMPARE(f->form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-New"));
    }

    // Both Cancel on the question and Yes followed by a cancelled save dialog leave the text. The
    // question is asked each time.
    void questionCancelledStopsTheCommand()
    {
        f->type(QStringLiteral("keep"));
        f->prompter->answers.push_back(Answer::Cancel);
        f->form->actFileNew->trigger();
        QCOMPARE(f->form->editorText(), QStringLiteral("keep"));
        f->prompter->answers.push_back(Answer::Yes); // then the save dialog is cancelled
        f->form->actFileNew->trigger();
        QCOMPARE(f->form->editorText(), QStringLiteral("keep"));
        QCOMPARE(f->prompter->questions, (QStringList{"Want to save changes?", "Want to save changes?"}));
    }

    // Cancel keeps the window open. Yes with a failing save also refuses the close and shows its
    // message. No closes the window, clears the editor and writes no file.
    void closing()
    {
        f->type(QStringLiteral("unsaved"));
        f->prompter->answers.push_back(Answer::Cancel);
        QVERIFY(!f->form->close());
        QVERIFY(f->form->isVisible());

        f->prompter->answers.push_back(Answer::Yes);
        f->prompter->saveChoices.push_back({unwritable(), 1});
        QVERIFY(!f->form->close());
        QCOMPARE(f->prompter->messages.last(),
                 QStringLiteral("Cannot save the file, please make sure no other applicaiotn opened it!"));

        f->prompter->answers.push_back(Answer::No);
        QVERIFY(f->form->close());
        QCOMPARE(f->form->editorText(), QString());
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"plain.txt"}); // nothing written
    }

    // An unchanged document closes without any question.
    void closingUnchangedAsksNothing()
    {
        QVERIFY(f->form->close());
        QVERIFY(f->prompter->questions.isEmpty());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDocumentFiles)
#include "test_documentfiles.moc"
