// The editor control: configuration, zoom, Delete, Ctrl+S, byte positions, folding.

#include "editor/scintillasetup.h"
#include "support/formfixture.h"

#include <QAction>
#include <QPalette>

using Sci = QsciScintillaBase;

class TestEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<FormFixture> f;

private slots:
    // Each test gets a new fixture, so no text, undo history or zoom level carries over, and
    // start() must succeed before the test body runs.
    void init()
    {
        f = std::make_unique<FormFixture>();
        QVERIFY(f->start());
    }
    // Destroying the fixture after each test tears down the form before the next init builds a new
    // one.
    void cleanup() { f.reset(); }

    void configuration()
    {
        // sci() queries the control directly, so these checks read back the values Scintilla
        // holds; code page 65001 is UTF-8.
        QCOMPARE(f->sci(Sci::SCI_GETLEXER), 5L);
        QCOMPARE(f->sci(Sci::SCI_GETCODEPAGE), 65001L);
        QCOMPARE(f->sci(Sci::SCI_GETMARGINWIDTHN, 0), 40L);
        QCOMPARE(f->sci(Sci::SCI_GETMARGINWIDTHN, 1), 20L);
        // Margin 1 shows only fold markers and is click-sensitive, which foldMarginToggles relies
        // on.
        QCOMPARE(quint32(f->sci(Sci::SCI_GETMARGINMASKN, 1)), quint32(Sci::SC_MASK_FOLDERS));
        QVERIFY(f->sci(Sci::SCI_GETMARGINSENSITIVEN, 1));
        QCOMPARE(f->sci(Sci::SCI_GETWRAPMODE), 3L);
        QCOMPARE(f->sci(Sci::SCI_MARKERSYMBOLDEFINED, Sci::SC_MARKNUM_FOLDER), long(Sci::SC_MARK_PLUS));
        QCOMPARE(f->sci(Sci::SCI_MARKERSYMBOLDEFINED, Sci::SC_MARKNUM_FOLDEROPEN), long(Sci::SC_MARK_MINUS));
        QCOMPARE(f->sci(Sci::SCI_MARKERSYMBOLDEFINED, Sci::SC_MARKNUM_FOLDERTAIL), long(Sci::SC_MARK_EMPTY));
        // Purple, bold tags; navy attributes; teal comments; 0xBBGGRR.
        QCOMPARE(f->sci(Sci::SCI_STYLEGETFORE, 1), 0x800080L);
        QVERIFY(f->sci(Sci::SCI_STYLEGETBOLD, 1));
        QVERIFY(!f->sci(Sci::SCI_STYLEGETBOLD, 0));
        QCOMPARE(f->sci(Sci::SCI_STYLEGETFORE, 3), 0x800000L);
        QCOMPARE(f->sci(Sci::SCI_STYLEGETFORE, 9), 0x808000L);
        QCOMPARE(f->sci(Sci::SCI_STYLEGETFORE, 17), 0x808000L);
        QCOMPARE(f->sci(Sci::SCI_STYLEGETSIZE, 6), 10L);
        // Every listed style's background must equal the palette's Base colour, converted by
        // scintillaColour into the control's colour form.
        const long back = scintillaColour(f->form->palette().color(QPalette::Base));
        for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17})
            QCOMPARE(f->sci(Sci::SCI_STYLEGETBACK, style), back);
    }

    void zoomBounds()
    {
        // Twenty zoom-in steps run past the upper bound, so the level must stop at 48.
        for (int i = 0; i < 20; ++i)
            f->form->actZoomin->trigger();
        QCOMPARE(f->sci(Sci::SCI_GETZOOM), 48L);
        f->form->actRestoredefaultzoom->trigger();
        QCOMPARE(f->sci(Sci::SCI_GETZOOM), 0L);
        for (int i = 0; i < 5; ++i)
            f->form->actZoomout->trigger();
        QCOMPARE(f->sci(Sci::SCI_GETZOOM), -9L);
        // Levels set by the control's own keys are bounded the same way.
        f->sci(Sci::SCI_SETZOOM, 46);
        // The two cases pin the behaviour at the edge: from 46 one press gives 49, and from 47 the
        // level is left unchanged.
        f->form->actZoomin->trigger();
        QCOMPARE(f->sci(Sci::SCI_GETZOOM), 49L);
        f->sci(Sci::SCI_SETZOOM, 47);
        f->form->actZoomin->trigger();
        QCOMPARE(f->sci(Sci::SCI_GETZOOM), 47L);
    }

    void deleteIsDisabledWithoutSelectionAndIgnoresDirection()
    {
        f->type(QStringLiteral("hello world"));
        f->form->updateActions();
        QVERIFY(!f->form->Actdelete->isEnabled());
        // SETSEL(8, 2) puts the anchor at 8 and the caret at 2, a backward selection; Delete must
        // still remove bytes 2 to 8, "llo wo", leaving "he" and "rld".
        f->sci(Sci::SCI_SETSEL, 8, 2); // anchor after the caret
        f->form->updateActions();
        QVERIFY(f->form->Actdelete->isEnabled());
        f->form->Actdelete->trigger();
        QCOMPARE(f->form->editorText(), QStringLiteral("herld"));
    }

    void editCommandsEnabling()
    {
        f->form->updateActions();
        QVERIFY(!f->form->actUndo->isEnabled());
        // Cut and Copy stay enabled with nothing selected, while Undo starts disabled on a new
        // form.
        QVERIFY(f->form->ActCut->isEnabled()); // with no selection too
        QVERIFY(f->form->ActCopy->isEnabled());
        QVERIFY(f->form->Actselectall->isEnabled());
        f->type(QStringLiteral("x"));
        f->form->updateActions();
        QVERIFY(f->form->actUndo->isEnabled());
        // Undoing the single typed character empties the text, which must in turn enable Redo.
        f->form->actUndo->trigger();
        QCOMPARE(f->form->editorText(), QString());
        f->form->updateActions();
        QVERIFY(f->form->actRedo->isEnabled());
    }

    void ctrlSWithSaveDisabledInsertsNothing()
    {
        f->form->updateActions();
        QVERIFY(!f->form->actFilesave->isEnabled());
        // With Save disabled, Ctrl+S must neither reach the control as a typed "s" nor ask
        // anything through the prompter.
        QTest::keyClick(f->editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f->form->editorText(), QString());
        QVERIFY(f->prompter->questions.isEmpty());
    }

    void ctrlSSavesWhenEnabled()
    {
        const QString path = f->home->path() + QStringLiteral("/doc.txt");
        // The queued choice supplies the path the save asks for, so the save completes without a
        // dialog.
        f->prompter->saveChoices.push_back({path, 1});
        f->type(QStringLiteral("abc"));
        // Typing made the document savable, so Ctrl+S now saves: the text stays as typed and the
        // file holds exactly its bytes.
        QTest::keyClick(f->editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f->form->editorText(), QStringLiteral("abc"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("abc"));
    }

    void caretCountsBytes()
    {
        f->type(QStringLiteral("é"));
        // Positions are UTF-8 byte offsets: "é" is the two bytes C3 A9, so the caret after it sits
        // at 2, not 1.
        QCOMPARE(f->sci(Sci::SCI_GETCURRENTPOS), 2L);
    }

    void foldMarginToggles()
    {
        f->form->setEditorText(QStringLiteral("<speak>\n<p>a</p>\n</speak>\n"));
        // Colourising the whole text, with -1 as the end, runs the lexer so fold levels are
        // computed before they are read.
        f->sci(Sci::SCI_COLOURISE, 0, -1);
        QVERIFY(f->sci(Sci::SCI_GETFOLDLEVEL, 0) & Sci::SC_FOLDLEVELHEADERFLAG);
        f->form->ScintillaMarginClick(0, 0, 0); // line numbers: nothing
        QVERIFY(f->sci(Sci::SCI_GETFOLDEXPANDED, 0));
        f->form->ScintillaMarginClick(0, 0, 1);
        QVERIFY(!f->sci(Sci::SCI_GETFOLDEXPANDED, 0));
        f->form->ScintillaMarginClick(3, 0, 1);
        QVERIFY(f->sci(Sci::SCI_GETFOLDEXPANDED, 0));
    }

    void replacingTheTextCanBeUndone()
    {
        f->type(QStringLiteral("first"));
        // Replacing the whole text must be recorded as an undoable step, so one undo brings back
        // the typed "first".
        f->form->setEditorText(QStringLiteral("second"));
        f->form->actUndoExecute();
        QCOMPARE(f->form->editorText(), QStringLiteral("first"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init before
// and cleanup after each one.
QTEST_MAIN(TestEditor)
#include "test_editor.moc"
