#include "ssml/ssmlcommands.h"

#include "ssml/classpasexml.h"

namespace ssmlcommands {

QString errorReport(const QString &description, int position)
{
    return QStringLiteral("There are some errors found \r\n") + description + QStringLiteral("\r\nat:")
           + QString::number(position);
}

namespace {

// Steps shared by Check and Beautify: wrap when needed, then check. Returns
// true when the text is well-formed; otherwise the outcome carries the report.
bool wrapAndCheck(const QString &editorText, Outcome &o)
{
    bool wrapped = false;
    const QString wrappedText = wrapinspeak(editorText, &wrapped);
    o.text = wrapped ? wrappedText : editorText;
    o.setText = wrapped;

    classPaseXml parser;
    int pos = 0;
    const QString error = parser.checkxmlerror(o.text, pos);
    if (error.isEmpty())
        return true;
    o.message = errorReport(error, pos);
    o.moveCaret = true;
    o.caretChar = pos;
    o.caretByte = charindextoutf8pos(o.text.toUtf8(), pos);
    return false;
}

} // namespace

Outcome checkbasicsyntax(const QString &editorText)
{
    Outcome o;
    if (wrapAndCheck(editorText, o))
        o.message = noErrorMessage;
    return o;
}

Outcome beautifyssml(const QString &editorText)
{
    Outcome o;
    if (!wrapAndCheck(editorText, o))
        return o;
    classPaseXml parser;
    QString error;
    const QString pretty = parser.beautyxml(o.text, QString(), QStringLiteral("\t"), &error);
    if (!error.isEmpty()) {
        // The check passed but the formatter could not read it: say so, keep the text.
        o.errorMessage = error;
        return o;
    }
    o.text = pretty;
    o.setText = true;
    o.moveCaret = true;
    o.caretChar = 0;
    o.caretByte = 0;
    return o;
}

Outcome minifyssml(const QString &editorText)
{
    Outcome o;
    classPaseXml parser;
    QString error;
    const QString compact = parser.Minify(editorText, &error);
    if (!error.isEmpty()) {
        o.text = editorText;
        o.errorMessage = error;
        return o;
    }
    o.text = compact;
    o.setText = true;
    return o;
}

} // namespace ssmlcommands
