#pragma once

#include <QString>

// The three whole-document commands of SSML mode (Check SSML basic syntax,
// Beautify SSML, Minify SSML) as plain functions over the editor's text. The
// main window applies the outcome: sets the text, shows the message, places
// the caret.
namespace ssmlcommands {

inline const QString noErrorMessage = QStringLiteral("No error found");

struct Outcome
{
    bool setText = false;  // replace the editor's whole text with text
    QString text;          // the editor's text after the command
    QString message;       // for a plain message box; empty when none
    QString errorMessage;  // for the general error box (Minify on a faulty document)
    bool moveCaret = false;
    int caretChar = 0;     // caret as a character index into text
    int caretByte = 0;     // the same place as a byte position (for SCI_SETSEL)
};

// "There are some errors found " CR LF description CR LF "at:" position.
QString errorReport(const QString &description, int position);

Outcome checkbasicsyntax(const QString &editorText);
Outcome beautifyssml(const QString &editorText);
Outcome minifyssml(const QString &editorText);

} // namespace ssmlcommands
