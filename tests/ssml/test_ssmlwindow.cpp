// SSML mode in the main window: element tracking, the grid and help page,
// insertion, the whole-document commands and Edit attributes.

#include "ssml/dialogs/attributedialog.h"
#include "ssml/keyvaluegrid.h"
#include "support/formfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>

#include <functional>

using Sci = QsciScintillaBase;

// Qt Test case. init builds a new started window for each slot and cleanup destroys it, so the
// prompter and shell records start empty in every test. Tab 1 is the mode in which caret moves are
// tracked.
class TestSsmlWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FormFixture> f;

    // Raw pointer owned by the fixture; it is valid only between init and cleanup.
    TForm1 *form() const { return f->form.get(); }

    // Puts the text in the editor and the caret on the byte position of the
    // first occurrence of marker plus offset.
    void place(const QString &text, const QString &marker, int offset)
    {
        form()->setEditorText(text);
        // Searches the UTF-8 bytes because Scintilla positions are byte offsets. Example: in
        // "<speak><break time=...", the marker "time" is at byte 14, so offset 0 puts the caret at
        // 14.
        const int at = int(text.toUtf8().indexOf(marker.toUtf8())) + offset;
        f->sci(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
    }
    void caretTo(int bytePos) { f->sci(Sci::SCI_GOTOPOS, static_cast<unsigned long>(bytePos)); }
    QStringList gridLines() const { return form()->ValueListEditor1->lines(); }

    // Answers the next modal attribute dialog with fill, from inside its loop.
    void answerDialog(std::function<void(AttributeDialog *)> fill)
    {
        // A zero-delay timer fires inside the dialog's own modal event loop, so this must be
        // called before the call that opens the dialog, since that call blocks. A failed QVERIFY
        // only leaves the lambda, and fill is then not called.
        QTimer::singleShot(0, this, [fill] {
            auto *dialog = qobject_cast<AttributeDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            fill(dialog);
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<FormFixture>();
        QVERIFY(f->start());
        // Each test starts in the tracking tab.
        form()->TabControl1->setCurrentIndex(1);
    }
    void cleanup() { f.reset(); }

    void textModeTracksNothing()
    {
        form()->TabControl1->setCurrentIndex(0);
        place(QStringLiteral("<speak><break time=\"200ms\"/></speak>"), QStringLiteral("time"), 0);
        // The caret report arrives through painting, so the check waits for it. The status panel
        // shows the move even in tab 0, while Panel6 stays empty.
        QTRY_COMPARE(form()->statusPanelText(1).left(16), QStringLiteral("Current pos:  14"));
        QCOMPARE(form()->Panel6->text(), QString());
        form()->TabControl1->setCurrentIndex(1);
        // Byte 15 is still inside the break tag, so after switching back a move into the tag is
        // reported.
        caretTo(15);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("break"));
        QCOMPARE(gridLines(), (QStringList{"time=200ms", "strength="}));
    }

    // Grid rows follow a fixed order, not the source order (break lists time before strength), and
    // which say-as rows appear depends on interpret-as: the cardinal row drops format="x".
    void gridRows_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("break") << QStringLiteral("<break strength=\"weak\" time=\"1s\"/>")
                               << QStringList{"time=1s", "strength=weak"};
        QTest::newRow("say-as date")
            << QStringLiteral("<say-as interpret-as=\"date\" format=\"yyyymmdd\" detail=\"1\">")
            << QStringList{"interpret-as=date", "format=yyyymmdd", "detail=1"};
        QTest::newRow("say-as telephone") << QStringLiteral("<say-as interpret-as=\"telephone\" format=\"1\">")
                                          << QStringList{"interpret-as=telephone", "format=1"};
        QTest::newRow("say-as cardinal") << QStringLiteral("<say-as interpret-as=\"cardinal\" format=\"x\">")
                                         << QStringList{"interpret-as=cardinal"};
    }

    void gridRows()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, rows);
        // é takes two UTF-8 bytes, so each tag starts at byte 10 and offset 3 puts the caret
        // inside the element name.
        place(QStringLiteral("<speak>é ") + tag + QStringLiteral("x</speak>"), tag, 3);
        QTRY_COMPARE(gridLines(), rows);
        QVERIFY(form()->ValueListEditor1->isEnabled());
        // Leaving every tag empties the side panel and disables the grid.
        caretTo(10);
        // Byte 10 is the tag's '<', so the caret sits just before the tag and outside it.
        QTRY_COMPARE(form()->Panel6->text(), QString());
        QCOMPARE(form()->ValueListEditor1->rowCount(), 0);
        QVERIFY(!form()->ValueListEditor1->isEnabled());
    }

    // Panel6 names the element, the embedded browser loads htmls/<name>.html, and SpeedButton2
    // hands a reference URL ending in #<name> to the recording shell.
    void helpPageFollowsTheElement()
    {
        place(QStringLiteral("<speak><prosody rate=\"slow\">a</prosody></speak>"), QStringLiteral("rate"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("prosody"));
        QVERIFY(form()->WebBrowser1->source().toLocalFile().endsWith(QStringLiteral("htmls/prosody.html")));
        QVERIFY(form()->SpeedButton2->isVisibleTo(form()));
        form()->SpeedButton2Click();
        QCOMPARE(f->shell->urls.size(), 1);
        QVERIFY(f->shell->urls.first().endsWith(QStringLiteral("#prosody")));
    }

    void sayAsReferenceFragment()
    {
        place(QStringLiteral("<speak><say-as interpret-as=\"cardinal\">1</say-as></speak>"),
              QStringLiteral("interpret"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("say-as"));
        form()->SpeedButton2Click();
        // For say-as the fragment is the percent-encoded form checked here, not the element name
        // as written.
        QVERIFY(f->shell->urls.value(0).endsWith(QStringLiteral("#say%E2%80%91as")));
    }

    // The first and second tags have identical text. The rows are cleared by hand, so rows that
    // come back on the second tag would show it was read again; the third tag differs and fills
    // the grid.
    void identicalTagsAreNotReread()
    {
        const QString text = QStringLiteral("<speak><break time=\"1s\"/>a<break time=\"1s\"/>b<break time=\"2s\"/></speak>");
        place(text, QStringLiteral("time"), 0);
        QTRY_COMPARE(gridLines(), (QStringList{"time=1s", "strength="}));
        form()->ValueListEditor1->clearRows(); // a reread would bring the rows back
        caretTo(int(text.indexOf(QStringLiteral("time"), 20)));
        // "time" of the second tag is at 33 (ASCII text, so character index equals byte). Waiting
        // for the status panel proves the move was handled before the empty grid is checked.
        QTRY_COMPARE(form()->statusPanelText(1).contains(QStringLiteral("pos:  33")), true);
        QCOMPARE(form()->ValueListEditor1->rowCount(), 0);
        caretTo(int(text.lastIndexOf(QStringLiteral("time"))));
        QTRY_COMPARE(gridLines(), (QStringList{"time=2s", "strength="}));
    }

    void insertion()
    {
        form()->actemphasis->trigger();
        const QString emphasis =
            QStringLiteral("<emphasis level=\"moderate\">This is an important announcement</emphasis>");
        QCOMPARE(form()->editorText(), emphasis);
        // The caret ends after the inserted element, measured in bytes.
        QCOMPARE(f->sci(Sci::SCI_GETCURRENTPOS), long(emphasis.toUtf8().size()));

        form()->setEditorText(QStringLiteral("say W3C now"));
        f->sci(Sci::SCI_SETSEL, 7, 4); // backwards over "W3C"
        // The selected text becomes the element content whichever end the caret is on, and the
        // alias is filled in for it.
        form()->actsub->trigger();
        QCOMPARE(form()->editorText(),
                 QStringLiteral("say <sub alias=\"World Wide Web Consortium\">W3C</sub> now"));

        form()->setEditorText(QStringLiteral("word"));
        f->sci(Sci::SCI_SETSEL, 0, 4);
        form()->actbreak->trigger();
        // A break goes before the selection and keeps the selected word, instead of wrapping it.
        QCOMPARE(form()->editorText(), QStringLiteral("<break time=\"200ms\"/>word"));

        form()->setEditorText(QString());
        form()->actspeak->trigger();
        // On an empty document speak gives an empty pair.
        QCOMPARE(form()->editorText(), QStringLiteral("<speak></speak>"));
        form()->actsayas->trigger(); // carries the kinds only
        QCOMPARE(form()->editorText(), QStringLiteral("<speak></speak>"));
    }

    void insertionRefusedInsideAnOpeningTag()
    {
        // "<p>" starts at byte 7, so offset 2 puts the caret at 9, between 'p' and '>' inside the
        // opening tag.
        place(QStringLiteral("<speak><p>a</p></speak>"), QStringLiteral("<p>"), 2);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("p"));
        form()->actbreak->trigger();
        // The refusal goes through the prompter as a message and leaves the text as it was.
        QCOMPARE(f->prompter->messages, QStringList{"Cannot insert SSML element in another SSML element tag."});
        QCOMPARE(form()->editorText(), QStringLiteral("<speak><p>a</p></speak>"));
        // Inside the content the command goes through.
        caretTo(10);
        // Byte 10 is after "<p>", in the content, so no tag is tracked and the break is inserted
        // at 10.
        QTRY_COMPARE(form()->Panel6->text(), QString());
        form()->actbreak->trigger();
        QCOMPARE(form()->editorText(), QStringLiteral("<speak><p><break time=\"200ms\"/>a</p></speak>"));
    }

    void checkWrapsAPlainSentence()
    {
        form()->setEditorText(QStringLiteral("Hello world."));
        // Text with no root element is wrapped in speak before it is checked.
        form()->actCheckbasicsyntax->trigger();
        QCOMPARE(form()->editorText(), QStringLiteral("<speak>Hello world.</speak>"));
        QCOMPARE(f->prompter->messages, QStringList{"No error found"});
    }

    void checkPutsTheCaretOnTheError()
    {
        const QString text = QStringLiteral("<speak><p>é</s></speak>");
        form()->setEditorText(text);
        form()->actCheckbasicsyntax->trigger();
        QCOMPARE(f->prompter->messages.size(), 1);
        // The error text starts with a header line ending in CRLF.
        QVERIFY(f->prompter->messages.first().startsWith(QStringLiteral("There are some errors found \r\n")));
        const long caret = f->sci(Sci::SCI_GETCURRENTPOS);
        // Anchor equal to caret means the caret is placed with no selection.
        QCOMPARE(f->sci(Sci::SCI_GETANCHOR), caret);
        // The reader stops at the mismatched closing tag.
        QVERIFY2(caret >= 13 && caret <= 17, qPrintable(QString::number(caret)));
        QCOMPARE(form()->editorText(), text);
    }

    void beautifyAndMinify()
    {
        form()->setEditorText(QStringLiteral("<speak><p>Hello <break time=\"200ms\"/> world</p></speak>"));
        form()->ActBeautifySSML->trigger();
        // Beautify puts each child and text run on its own line, with CRLF and one tab per level,
        // and moves the caret to 0.
        QCOMPARE(form()->editorText(),
                 QStringLiteral("<speak>\r\n\t<p>\r\n\t\tHello\r\n\t\t<break time=\"200ms\"/>\r\n\t\tworld\r\n\t</p>\r\n</speak>"));
        QCOMPARE(f->sci(Sci::SCI_GETCURRENTPOS), 0L);
        form()->actMinifySSML->trigger();
        // Minify drops whitespace between text and tags, including the space after "Hello".
        QCOMPARE(form()->editorText(), QStringLiteral("<speak><p>Hello<break time=\"200ms\"/>world</p></speak>"));
        form()->actUndoExecute();
        // One undo brings back the beautified text, so minify is a single undo step.
        QVERIFY(form()->editorText().contains(QStringLiteral("\r\n\t<p>")));
    }

    void minifyOfABrokenDocumentChangesNothing()
    {
        const QString text = QStringLiteral("<speak><p>a</s></speak>");
        form()->setEditorText(text);
        form()->actMinifySSML->trigger();
        // A document that does not parse is reported through showError, not as a message.
        QCOMPARE(f->prompter->errors.size(), 1);
        QCOMPARE(form()->editorText(), text);
    }

    void editAttributesEnabling()
    {
        place(QStringLiteral("<speak><p>plain</p></speak>"), QStringLiteral("<p>"), 2);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("p"));
        // The enabled state is set by updateActions, so the test calls it before each check; the p
        // tag and plain content leave the action disabled, and a break tag enables it.
        form()->updateActions();
        QVERIFY(!form()->ActEditproperties->isEnabled());
        caretTo(12);
        QTRY_COMPARE(form()->Panel6->text(), QString());
        form()->updateActions();
        QVERIFY(!form()->ActEditproperties->isEnabled());
        place(QStringLiteral("<speak><break time=\"1s\"/></speak>"), QStringLiteral("time"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("break"));
        form()->updateActions();
        QVERIFY(form()->ActEditproperties->isEnabled());
    }

    void editProsodyAddsVolume()
    {
        place(QStringLiteral("<speak><prosody rate=\"slow\" pitch=\"-2st\">Can you?</prosody></speak>"),
              QStringLiteral("rate"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("prosody"));
        answerDialog([](AttributeDialog *d) {
            d->findChild<QComboBox *>(QStringLiteral("ComboBoxvolume"))->setCurrentText(QStringLiteral("loud"));
            d->okButton()->click();
        });
        // Blocks in the dialog's modal loop until the answer queued above closes it.
        form()->ActEditpropertiesExecute();
        // The new attribute is appended after the existing ones, which keep their order.
        QCOMPARE(form()->editorText(),
                 QStringLiteral("<speak><prosody rate=\"slow\" pitch=\"-2st\" volume=\"loud\">Can you?</prosody></speak>"));
    }

    void editBreakStaysSelfClosing()
    {
        place(QStringLiteral("<speak><break time=\"200ms\"/></speak>"), QStringLiteral("time"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("break"));
        answerDialog([](AttributeDialog *d) {
            d->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("strong"));
            d->okButton()->click();
        });
        form()->ActEditpropertiesExecute();
        // A self-closing tag keeps its "/>" form when an attribute is added.
        QCOMPARE(form()->editorText(), QStringLiteral("<speak><break time=\"200ms\" strength=\"strong\"/></speak>"));
    }

    void editCancelledChangesNothing()
    {
        const QString text = QStringLiteral("<speak><emphasis level=\"strong\">a</emphasis></speak>");
        place(text, QStringLiteral("level"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("emphasis"));
        answerDialog([](AttributeDialog *d) { d->cancelButton()->click(); });
        form()->ActEditpropertiesExecute();
        // Cancelling leaves the document untouched.
        QCOMPARE(form()->editorText(), text);
    }

    void editAfterChangesMadeInTextModeFindsTheTagAgain()
    {
        place(QStringLiteral("<speak><emphasis level=\"strong\">a</emphasis></speak>"), QStringLiteral("level"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("emphasis"));
        // Text typed in TEXT mode is not tracked; the side panel still holds the old place.
        form()->TabControl1->setCurrentIndex(0);
        // Inserting 4 bytes at 0 in tab 0 moves the tag, while Panel6 still holds the old place.
        f->sci(Sci::SCI_INSERTTEXT, 0, reinterpret_cast<long>("Hi. "));
        form()->TabControl1->setCurrentIndex(1);
        answerDialog([](AttributeDialog *d) {
            d->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("reduced"));
            d->okButton()->click();
        });
        form()->ActEditpropertiesExecute();
        // The tag is found again at its moved place and replaced there; the inserted prefix stays.
        QCOMPARE(form()->editorText(),
                 QStringLiteral("Hi. <speak><emphasis level=\"reduced\">a</emphasis></speak>"));
    }

    void tagOverSeveralLinesComesBackOnOne()
    {
        place(QStringLiteral("<speak><prosody\r\n   rate=\"fast\"\r\n   pitch=\"+2st\">a</prosody></speak>"),
              QStringLiteral("rate"), 0);
        QTRY_COMPARE(form()->Panel6->text(), QStringLiteral("prosody"));
        answerDialog([](AttributeDialog *d) { d->okButton()->click(); });
        form()->ActEditpropertiesExecute();
        // Even with no change, OK rewrites the tag on one line with single spaces between
        // attributes.
        QCOMPARE(form()->editorText(),
                 QStringLiteral("<speak><prosody rate=\"fast\" pitch=\"+2st\">a</prosody></speak>"));
    }
};

// Creates the application object and runs the private slots, with init and cleanup around each
// one.
QTEST_MAIN(TestSsmlWindow)
#include "test_ssmlwindow.moc"
