#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The element insertion commands: their templates and the text computations
// behind insertssmltag and replaceelementtag. The main window applies the
// results to the editor (replace-selection, target replace).
namespace ssmlinsertion {

// The sample sound of the audio template.
inline constexpr char audioSampleHost[] = "https://actions.google.com";
inline constexpr char audioSamplePath[] = "/sounds/v1/animals/cat_purr_close.ogg";
QString audioSampleUrl();

struct InsertionTemplate
{
    QString actionName;     // objectName of the action, e.g. "actemphasis"
    QString caption;        // caption, also the hint of the "SSML tags" actions
    QString category;       // "SSML tags" or "Sayas"
    bool captionIsHint;     // the "SSML tags" actions show their caption as hint; say-as kinds have none
    QString openingTag;
    QString defaultContent; // used only when the selection is empty; may be empty
    QString closingTag;     // empty for break
};

// The 23 templates in the order of the command table: actspeak .. actmedia,
// then the ten say-as kinds Actcardinal .. Acttelephone.
const QList<InsertionTemplate> &templates();
// The template of one action by its name, or nullptr.
const InsertionTemplate *findTemplate(const QString &actionName);

// The say-as command "actsayas" (caption "say-as") inserts nothing; it carries
// the ten kinds, in the order of its drop-down menu and submenu.
QStringList sayasKindActions();
// Tool-bar order of the element commands (actsayas with its drop-down included).
QStringList toolbarActions();
// Order of the "SSML elements" menu: no par, seq once after sub; "actsayas"
// stands for the say-as submenu.
QStringList menuActions();

inline const QString refusalMessage = QStringLiteral("Cannot insert SSML element in another SSML element tag.");

struct TagInsertion
{
    bool refused = false; // the caret stands in an opening tag: show refusalMessage, change nothing
    QString replacement;  // what replaces the selection (the caret ends after it)
};

// elementUnderCaret is the caption of Panel6 (empty outside every opening tag).
TagInsertion insertssmltag(const QString &elementUnderCaret, const QString &selectedText, const QString &openingTag,
                           const QString &defaultContent, const QString &closingTag);
TagInsertion insertssmltag(const QString &elementUnderCaret, const QString &selectedText,
                           const InsertionTemplate &t);

// The selected text between anchor and caret (byte positions, either order).
QString selectedText(QByteArrayView utf8, int anchor, int caret);

// What the editor does with an insertion: the whole text and the caret (byte
// position) after replacing the selection anchor..caret with the template.
struct EditedText
{
    bool refused = false;
    QString text;
    int caret = 0;
};
EditedText applyInsertion(const QString &text, int anchor, int caret, const QString &elementUnderCaret,
                          const InsertionTemplate &t);

// The byte range that replaceelementtag gives to the editor's target: from
// the first character of the element name up to, not including, the ">" of
// the opening tag (elementstart, elementend are character indices).
struct ByteRange
{
    int start = 0;
    int end = 0;
};
ByteRange elementtagrange(QByteArrayView utf8, int elementstart, int elementend);
// The same replacement done on a whole text.
QString replaceelementtag(const QString &text, int elementstart, int elementend, const QString &newContent);

} // namespace ssmlinsertion
