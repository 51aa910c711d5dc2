// The main window's SSML work: following the element under the caret, the
// insertion commands, the whole-document commands and Edit attributes.

#include "app/platform.h"
#include "app/tform1.h"
#include "app/unitcommon.h"
#include "ssml/classpasexml.h"
#include "ssml/classssmleleement.h"
#include "ssml/dialogs/editattributes.h"
#include "ssml/dialogs/editattributesrules.h"
#include "ssml/keyvaluegrid.h"
#include "ssml/ssmlcommands.h"
#include "ssml/ssmlinsertion.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

using Sci = QsciScintillaBase;

void TForm1::trackElement(long caretBytePos)
{
    if (!xmlparser || !ssmlelement)
        return; // before the start-up sequence has created them
    // The caret arrives as a byte offset into the UTF-8 text, so it is turned into a QString
    // character index before parsing; in "é<" byte 2 becomes character 1.
    const QString text = editorText();
    const QByteArray utf8 = text.toUtf8();
    const int c = utf8postocharindex(utf8, int(caretBytePos));
    // elementstart and elementend are handed to findclassName, then read by openingtagtext here
    // and by replaceelementtag later. An empty name means no element was found at the caret.
    const QString name = xmlparser->findclassName(text, c, elementstart, elementend);
    if (!name.isEmpty()) {
        const QString tag = openingtagtext(text, elementstart, elementend);
        // A caret that stays within the same opening tag text leaves the panel as it is, so the
        // attributes are not read again.
        if (tag == lastelementtag)
            return;
        lastelementtag = tag;
        QStringList attributes;
        // A tag that yields no attribute entry falls through to the clearing below, just like text
        // outside any element.
        if (xmlparser->getattibuteslistfromxml(tag, attributes) >= 1) {
            ssmlelement->getattibutesfromlist(name, attributes);
            // The help page is looked up again only when the element name changes.
            if (Panel6->text() != name) {
                Panel6->setText(name);
                const QString page = Unitcommon::htmlspath + name + QStringLiteral(".html");
                if (QFileInfo::exists(page)) {
                    SpeedButton2->setVisible(true);
                    WebBrowser1->setSource(QUrl::fromLocalFile(page));
                }
            }
            return;
        }
    }
    // No element under the caret.
    lastelementtag.clear();
    ValueListEditor1->clearRows();
    // The name panel, help button and browser are reset only while a name is showing, so repeated
    // moves outside elements do no extra work.
    if (!Panel6->text().isEmpty()) {
        Panel6->clear();
        SpeedButton2->setVisible(false);
        WebBrowser1->setSource(QUrl());
        WebBrowser1->clear();
    }
    // The grid's enabled state tells whether the element record still holds values, so setempty
    // runs once each time the element is lost.
    if (ValueListEditor1->isEnabled()) {
        ssmlelement->setempty();
        ValueListEditor1->setEnabled(false);
    }
}

void TForm1::insertssmltag(const QString &openingTag, const QString &defaultContent, const QString &closingTag)
{
    const QByteArray utf8 = editorText().toUtf8();
    // Anchor and caret are byte positions and may come in either order; they are applied to the
    // UTF-8 copy of the text.
    const int anchor = int(Scintilla->SendScintilla(Sci::SCI_GETANCHOR));
    const int caret = int(Scintilla->SendScintilla(Sci::SCI_GETCURRENTPOS));
    // The name of the element under the caret goes along so the insertion can be refused; when it
    // is, the user sees refusalMessage and the text stays as it was.
    const auto insertion = ssmlinsertion::insertssmltag(Panel6->text(), ssmlinsertion::selectedText(utf8, anchor, caret),
                                                        openingTag, defaultContent, closingTag);
    if (insertion.refused) {
        platform::prompter().showMessage(ssmlinsertion::refusalMessage);
        return;
    }
    // SCI_REPLACESEL replaces the selection, or inserts at the caret when nothing is selected, and
    // takes a zero-terminated UTF-8 string.
    Scintilla->SendScintilla(Sci::SCI_REPLACESEL, 0UL, insertion.replacement.toUtf8().constData());
}

void TForm1::connectInsertionCommands()
{
    // A template whose action name matches no QAction child of the window is skipped. t is
    // captured by value, so each lambda keeps its own tags after the loop ends.
    for (const ssmlinsertion::InsertionTemplate &t : ssmlinsertion::templates()) {
        auto *action = findChild<QAction *>(t.actionName);
        if (!action)
            continue;
        connect(action, &QAction::triggered, this,
                [this, t] { insertssmltag(t.openingTag, t.defaultContent, t.closingTag); });
    }
}

void TForm1::replaceelementtag(const QString &text)
{
    const QByteArray utf8 = editorText().toUtf8();
    // The target is the byte range that elementtagrange derives from the last tracked element
    // bounds. The length is passed explicitly, so Scintilla does not measure the string itself.
    const auto range = ssmlinsertion::elementtagrange(utf8, elementstart, elementend);
    const QByteArray replacement = text.toUtf8();
    Scintilla->SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(range.start));
    Scintilla->SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(range.end));
    Scintilla->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                             replacement.constData());
}

namespace {

// The steps run in a fixed order: the new text first, so that a caret position refers to it, then
// the message, the error, and last the caret as an empty selection at caretByte.
void applyOutcome(TForm1 *form, const ssmlcommands::Outcome &outcome)
{
    if (outcome.setText)
        form->setEditorText(outcome.text);
    if (!outcome.message.isEmpty())
        platform::prompter().showMessage(outcome.message);
    if (!outcome.errorMessage.isEmpty())
        platform::prompter().showError(outcome.errorMessage);
    if (outcome.moveCaret)
        form->Scintilla->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(outcome.caretByte),
                                       long(outcome.caretByte));
}

} // namespace

void TForm1::actCheckbasicsyntaxExecute()
{
    applyOutcome(this, ssmlcommands::checkbasicsyntax(editorText()));
}

void TForm1::ActBeautifySSMLExecute()
{
    applyOutcome(this, ssmlcommands::beautifyssml(editorText()));
}

void TForm1::actMinifySSMLExecute()
{
    applyOutcome(this, ssmlcommands::minifyssml(editorText()));
}

void TForm1::ActEditpropertiesUpdate()
{
    // As the action's update handler, this makes the command available only while the element
    // under the caret has an attributes dialog.
    ActEditproperties->setEnabled(hasAttributeDialog(Panel6->text()));
}

void TForm1::ActEditpropertiesExecute()
{
    // Locate the element again: the text may have changed since the side
    // panel last followed the caret (edits made in TEXT mode are not tracked).
    lastelementtag.clear();
    // lastelementtag was cleared first so the tracking cannot treat the tag as unchanged and skip
    // the refresh.
    trackcaret();
    const QString name = Panel6->text();
    if (!hasAttributeDialog(name))
        return;
    // lastelementtag now holds the opening tag just found, which decides the self-closing flag;
    // the grid lines carry the current attribute values.
    const auto content =
        editElementAttributes(name, ValueListEditor1->lines(), isSelfClosingTag(lastelementtag), this);
    // When no content comes back the document is left untouched; otherwise only the element's tag
    // range is replaced.
    if (content)
        replaceelementtag(*content);
}
