#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The editor's reading of SSML: which element's opening tag holds the caret,
// the attributes of one opening tag, whether a whole document is well-formed,
// and the two formatters. Positions are character indices (Unicode code
// points, so a character outside the basic plane counts once) into the whole
// editor text. libxml2 reads the XML; it never touches the network and never
// loads an external entity or DTD.
class classPaseXml
{
public:
    int mmystart = 0; // start of the last element found
    int mmyend = 0;   // end of the last element found

    // The element whose opening tag holds the caret (character index
    // currentPos), or an empty string. mystart receives the index of the first
    // character of the name and myend the index of the closing ">"; both become
    // -1 when the name is recognised but the tag is not closed. Otherwise the
    // two are left alone.
    QString findclassName(const QString &Text, int currentPos, int &mystart, int &myend);

    // Fills attibutelist with the "name=value" lines of one opening tag
    // ("<" through ">"), in document order, and returns 1; returns -1 with an
    // empty list when the tag cannot be read.
    int getattibuteslistfromxml(const QString &xmltext, QStringList &attibutelist);

    // Empty when Text is a well-formed XML document; otherwise the reader's
    // description of the first error, with filepos set to its character index.
    QString checkxmlerror(const QString &Text, int &filepos);

    // One element or text line per line, indented by depth. indentString goes
    // after every line break, indentstatic is one step of indentation. On a
    // document that cannot be read, returns an empty string and sets *error.
    QString beautyxml(const QString &Text, const QString &indentString, const QString &indentstatic,
                      QString *error = nullptr);

    // The document with all formatting white space removed. On a document
    // that cannot be read, returns an empty string and sets *error to the
    // reader's message.
    QString Minify(const QString &xml, QString *error = nullptr);
};

// Byte position in the UTF-8 form of a text -> character index. 0 for a
// position at or below 0 or past the end.
int utf8postocharindex(QByteArrayView utf8, int bytepos);

// Character index -> byte position of that character's first byte; the byte
// length of the text for an index at or past its end.
int charindextoutf8pos(QByteArrayView utf8, int charindex);

// The text of the opening tag that findclassName located: the characters from
// index elementstart - 1 through elementend (character indices).
QString openingtagtext(const QString &Text, int elementstart, int elementend);

// Position of a character index inside a QString (UTF-16 code units); the
// string's size for an index at or past the end.
qsizetype charindextoutf16(QStringView text, qsizetype charindex);

// The wrapping rule of the formatting commands: the text with white space and
// control characters trimmed from both ends, wrapped in "<speak>" ...
// "</speak>" unless it begins with exactly "<speak>".
QString wrapinspeak(const QString &text, bool *wrapped = nullptr);
