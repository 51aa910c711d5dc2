/*
 * Window-free rules of attribute editing: which elements get a dialog, whether an opening tag
 * closes itself, and how the dialog's final "/" is matched to that.
 */
#include "ssml/dialogs/editattributesrules.h"

#include "app/unitcommon.h"

bool hasAttributeDialog(const QString &elementName)
{
    if (elementName.isEmpty())
        return false;
    // Before start-up fills the shared list, the seven elements themselves.
    const QStringList elements =
        Unitcommon::dialogelements.isEmpty() ? Unitcommon::defaultDialogElements() : Unitcommon::dialogelements;
    return elements.contains(elementName, Qt::CaseInsensitive);
}

bool isSelfClosingTag(const QString &openingTag)
{
    // The scan starts before the ">" and stops at index 1, so the "<" is never read: "<break />"
    // reaches "/" and gives true, while "<p>" reaches "p" and gives false.
    for (qsizetype i = openingTag.size() - 2; i >= 1; --i) {
        const QChar c = openingTag[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            continue;
        return c == QLatin1Char('/');
    }
    return false;
}

QString finishTagContent(const QString &dialogContent, bool selfClosing)
{
    QString out = dialogContent;
    const bool hasSlash = out.endsWith(QLatin1Char('/'));
    if (selfClosing && !hasSlash)
        out += QLatin1Char('/');
    else if (!selfClosing && hasSlash)
        out.chop(1);
    return out;
}
