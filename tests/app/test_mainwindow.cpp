// The main window's frame: named controls, caption, modes and status bar.

#include "app/appsettings.h"
#include "support/formfixture.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

// Checks the main window that FormFixture builds before each test function and destroys after it:
// named widgets and actions with their texts, menu order, caption, status bar and the modes chosen
// by TabControl1. Every test reads form, a pointer borrowed from the fixture, so init must have
// run, and cleanup clears it before the fixture goes. Tests type into the editor through the
// fixture and read the status panels back, using QTRY_COMPARE where the position panel may not yet
// show the change. The help test answers a modal box from a zero-delay timer. The last test but
// one tears the fixture down itself to start a window over a database that cannot open.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Owns the started window and the fakes it reports to; each test function gets a new one from
    // init, and cleanup destroys it.
    std::unique_ptr<FormFixture> f;
    // Valid only while f lives, which is why cleanup clears it before resetting f.
    TForm1 *form = nullptr;

    void type(const QString &text) { f->type(text); }

private slots:
    void init()
    {
        f = std::make_unique<FormFixture>();
        // A failed QVERIFY here stops the test function from running, so no test body ever reads a
        // null form.
        QVERIFY(f->start());
        form = f->form.get();
    }

    void cleanup()
    {
        form = nullptr;
        f.reset();
    }

    // Each control name is also its row name, so a missing control shows in the report by name as
    // well as through the QVERIFY2 message.
    void namedControlsExist_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n :
             {"MainMenu1", "ToolBar1", "ToolBar2", "TabControl1", "Scintilla", "PageControl1", "TabSheet1", "TabSheet2",
              "Panel6", "ValueListEditor1", "SpeedButton2", "WebBrowser1", "Label1", "EditSoundFile", "SpeedButton1",
              "Button1", "Button2", "Button3", "Button5", "ComboBoxfrivatevoicelist", "ValueListEditorVoiceSetup",
              "Labelemailaccount", "BitBtn1", "StatusBar1", "Panel14", "Panel10", "Panel12", "Panel7"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }

    void namedControlsExist()
    {
        QFETCH(QString, name);
        QVERIFY2(form->findChild<QWidget *>(name), qPrintable(name));
    }

    // Pairs each action's object name, matched exactly as written by findChild, with the exact
    // text the action must show.
    void namedActionsExist_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const char *rows[][2] = {
            {"actFileNew", "New"}, {"actFileOpen", "Open"}, {"actFilesave", "Save"}, {"actFilesaveas", "Save as"},
            {"actUndo", "Undo"}, {"actRedo", "Redo"}, {"ActCut", "Cut"}, {"ActCopy", "Copy"}, {"ActPaste", "Paste"},
            {"Actdelete", "Delete"}, {"Actselectall", "Select All"}, {"actZoomin", "Zoom in"},
            {"actZoomout", "Zoom out"}, {"actRestoredefaultzoom", "Restore default zoom"},
            {"actCheckbasicsyntax", "Check SSML basic syntax"}, {"ActBeautifySSML", "Beautify SSML"},
            {"actMinifySSML", "Minify SSML"}, {"actspeak", "speak"}, {"actsayas", "say-as"},
            {"Acttelephone", "telephone"}, {"actLogin", "Sign in"}, {"actLogout", "Sign out"},
            {"acthelponline", "Help online"}, {"actupdate", "Update"}, {"Actabout", "About"},
            {"actCreatesound", "Create sound"}, {"actSayit", "Say it"}, {"actlocatefile", "Locate sound file"},
            {"ActEditproperties", "Edit attributes"}, {"actFormFavoritevoice", "Favorite voices"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }

    void namedActionsExist()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto *action = form->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
    }

    // Reads menu texts from each menu's actions in order, so a reordered or renamed entry fails
    // the list comparison.
    void menusInOrder()
    {
        QStringList titles;
        for (QAction *a : form->MainMenu1->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"File", "View", "Edit", "SSML elements", "Account", "Help"}));
        QStringList help;
        for (QAction *a : form->Help1->actions())
            help << a->text();
        QCOMPARE(help, (QStringList{"Help online", "Update", "About"}));
        QStringList ssml;
        for (QAction *a : form->SSMLelements1->actions())
            ssml << a->text();
        // The SSML menu holds no par entry and exactly one seq, placed right after sub: if sub is
        // at index i, seq must be at i + 1.
        QVERIFY(!ssml.contains("par"));
        QCOMPARE(ssml.count("seq"), 1);
        QCOMPARE(ssml.indexOf("seq"), ssml.indexOf("sub") + 1);
    }

    void startState()
    {
        // With no file the caption ends in New, TabControl1 starts on its first tab while
        // PageControl1 shows TabSheet2, and the hidden busy panel already holds its text.
        QCOMPARE(form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-New"));
        QCOMPARE(form->TabControl1->currentIndex(), 0);
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
        QVERIFY(form->Panel14->isHidden());
        QCOMPARE(form->Panel14->text(), QStringLiteral("Working..., please wait a moment"));
        QCOMPARE(Unitcommon::dialogelements,
                 (QStringList{"say-as", "break", "audio", "prosody", "sub", "emphasis", "media"}));
        QVERIFY(Unitcommon::serviceurl.endsWith(QStringLiteral("/myservice/texttospeechv1/")));
        // An empty editor still counts one line, and the third status panel starts empty.
        QCOMPARE(form->statusPanelText(0), QStringLiteral("Length: 0    Lines: 1"));
        QCOMPARE(form->statusPanelText(1), QStringLiteral("Current pos:  0    Ln: 1   Col: 1    Sel: 0"));
        QCOMPARE(form->statusPanelText(2), QString());
    }

    void caption()
    {
        // Only the file name after the last slash follows the dash; an empty path falls back to
        // New.
        form->setformcaption(QStringLiteral("/docs/story.txt"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-story.txt"));
        form->setformcaption(QString());
        QCOMPARE(form->windowTitle(), QStringLiteral("Tolmere Voxtrellis-New"));
    }

    // Index 0 of TabControl1 hides every SSML-only command and PageControl1's first tab; index 1
    // shows them and makes that tab current; going back to 0 hides them again and returns
    // PageControl1 to TabSheet2.
    void modesShowAndHide()
    {
        const QList<QAction *> ssmlOnly = {
            form->actspeak, form->actsayas, form->actsayasdate, form->actsayastime, form->actbreak,
            form->actemphasis, form->actprosody, form->acts, form->actp, form->actaudio, form->actsub, form->actpar,
            form->actseq, form->actmedia, form->ActBeautifySSML, form->actMinifySSML, form->actCheckbasicsyntax,
            form->N1, form->ToolButton32, form->SSMLelements1->menuAction()};
        for (QAction *a : ssmlOnly)
            QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
        QVERIFY(!form->PageControl1->isTabVisible(0));
        // Commands that do not belong to a mode stay.
        for (QAction *a : {form->actFileNew, form->actUndo, form->actZoomin, form->actFormFavoritevoice})
            QVERIFY(a->isVisible());

        form->TabControl1->setCurrentIndex(1);
        for (QAction *a : ssmlOnly)
            QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
        QVERIFY(form->PageControl1->isTabVisible(0));
        QCOMPARE(form->PageControl1->currentIndex(), 0);

        form->TabControl1->setCurrentIndex(0);
        for (QAction *a : ssmlOnly)
            QVERIFY(!a->isVisible());
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
    }

    void statusCountsBytes()
    {
        // Length and position count UTF-8 bytes, so é gives 2, while the column counts characters:
        // one character past the start is column 2.
        type(QStringLiteral("é"));
        QCOMPARE(form->statusPanelText(0), QStringLiteral("Length: 2    Lines: 1"));
        QTRY_COMPARE(form->statusPanelText(1), QStringLiteral("Current pos:  2    Ln: 1   Col: 2    Sel: 0"));
    }

    void helpCommands()
    {
        // Nothing listens at the service address of these tests.
        form->actupdate->trigger();
        // With no reachable service, the update command reports one message through the fixture's
        // prompter.
        QCOMPARE(f->prompter->messages,
                 QStringList{"Cannot get update information!\r\nPlease check your network!"});
        QString about;
        // Queued before the trigger, this zero-delay timer runs inside the modal About box's event
        // loop, records its title and closes it; without it the trigger call would wait for the
        // box to close.
        QTimer::singleShot(0, form, [&about] {
            auto *box = QApplication::activeModalWidget();
            QVERIFY(box);
            about = box->windowTitle();
            box->close();
        });
        form->Actabout->trigger();
        QCOMPARE(about, QStringLiteral("About"));
        form->acthelponline->trigger();
        // Help online hands exactly the configured help URL to the fixture's shell fake, once.
        QCOMPARE(f->shell->urls, QStringList{appSettings().helpUrl});
    }

    void aDatabaseThatCannotOpenIsReportedAndStartGoesOn()
    {
        // Destroys the fixture first so this test builds its own module and window over a new data
        // home.
        cleanup();
        TempHome home;
        ScriptedPrompter prompter;
        // A folder where the database file should be: nothing can open it.
        QVERIFY(QDir().mkpath(home.dataHome() + QStringLiteral("/tolmere/tolmereTexttoSpeechone.db")));
        TDataModule1 module;
        DataModule1 = &module;
        try {
            // Whatever DataModuleCreate throws is swallowed so that FormCreate still runs with
            // DataModule1 pointing at this module.
            module.DataModuleCreate();
        } catch (const std::exception &) {
        }
        {
            TForm1 window;
            QTimer closer;
            // Every 10 ms the timer rejects any modal dialog, so error boxes raised inside
            // FormCreate cannot block the test.
            connect(&closer, &QTimer::timeout, this, [] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            closer.start(10);
            window.FormCreate();
            QCOMPARE(prompter.errors.size(), 1); // once, not once per failing step
            // With no database the private voice list stays empty and the caption keeps its
            // default.
            QCOMPARE(window.ComboBoxfrivatevoicelist->count(), 0);
            QCOMPARE(window.windowTitle(), QStringLiteral("Tolmere Voxtrellis-New"));
        }
        // The module lives on this stack frame, so the global pointer is cleared before the module
        // is destroyed at the end of the function.
        DataModule1 = nullptr;
    }

    void selectionLengthEitherWay()
    {
        type(QStringLiteral("abcdef\nxy"));
        // Anchor 5, caret 2 in abcdef: the caret is at position 2, column 2 + 1 = 3, and Sel
        // counts 5 - 2 = 3 whichever end the caret is at.
        form->Scintilla->SendScintilla(QsciScintillaBase::SCI_SETSEL, 5UL, 2L); // backwards
        QTRY_COMPARE(form->statusPanelText(1), QStringLiteral("Current pos:  2    Ln: 1   Col: 3    Sel: 3"));
        form->Scintilla->SendScintilla(QsciScintillaBase::SCI_SETSEL, 7UL, 9L);
        QTRY_COMPARE(form->statusPanelText(1), QStringLiteral("Current pos:  9    Ln: 2   Col: 3    Sel: 2"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
