/*
 * Reads attribute values out of "name=value" rows and writes escaped, double-quoted attributes
 * into a tag's content; the attribute classes of each element use these helpers both when they
 * fill from rows and when they write tag content.
 */
#include "ssml/dialogs/attributetext.h"

namespace attributetext {

QString value(const QStringList &rows, const QString &name)
{
    for (const QString &row : rows) {
        const qsizetype eq = row.indexOf(QLatin1Char('='));
        // A row without "=" counts wholly as the name and gives an empty value, so "src" and
        // "src=" both read as empty.
        const QString rowName = eq < 0 ? row : row.left(eq);
        if (rowName.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : row.mid(eq + 1);
    }
    return {};
}

int indexIgnoringCase(const QStringList &items, const QString &text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString withoutSpaces(const QString &text)
{
    QString out = text.trimmed();
    // Only the space character is removed inside the text, so "x- weak" becomes "x-weak", while a
    // tab inside the text stays.
    out.remove(QLatin1Char(' '));
    return out;
}

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

void append(QString &content, const QString &name, const QString &value)
{
    content += QLatin1Char(' ') + name + QLatin1String("=\"") + value + QLatin1Char('"');
}

} // namespace attributetext
