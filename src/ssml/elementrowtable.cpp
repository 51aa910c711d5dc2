/*
 * Maps an element name, and for say-as its interpret-as value, to the fixed list of attribute rows
 * the element grid shows. It then pairs each row with the value found in the tag's attribute list.
 */
#include "ssml/elementrowtable.h"

#include "ssml/attributelist.h"

namespace elementrowtable {

QStringList rowNames(const QString &elementName, const QStringList &attibutelist)
{
    if (elementName == QLatin1String("break"))
        return {QStringLiteral("time"), QStringLiteral("strength")};
    if (elementName == QLatin1String("say-as")) {
        // The kind decides how many rows say-as gets: date and time get format and detail,
        // telephone gets format only, and any other value gets just the kind row.
        const QString kind = attributelist::valueOf(attibutelist, QStringLiteral("interpret-as"));
        if (kind == QLatin1String("date") || kind == QLatin1String("time"))
            return {QStringLiteral("interpret-as"), QStringLiteral("format"), QStringLiteral("detail")};
        if (kind == QLatin1String("telephone"))
            return {QStringLiteral("interpret-as"), QStringLiteral("format")};
        return {QStringLiteral("interpret-as")};
    }
    if (elementName == QLatin1String("audio"))
        return {QStringLiteral("src"),         QStringLiteral("clipBegin"), QStringLiteral("clipEnd"),
                QStringLiteral("speed"),       QStringLiteral("repeatCount"), QStringLiteral("repeatDur"),
                QStringLiteral("soundLevel")};
    if (elementName == QLatin1String("prosody"))
        return {QStringLiteral("rate"), QStringLiteral("pitch"), QStringLiteral("volume")};
    if (elementName == QLatin1String("emphasis"))
        return {QStringLiteral("level")};
    if (elementName == QLatin1String("media"))
        return {QStringLiteral("xml:id"),      QStringLiteral("begin"),      QStringLiteral("end"),
                QStringLiteral("repeatCount"), QStringLiteral("repeatDur"),  QStringLiteral("soundLevel"),
                QStringLiteral("fadeInDur"),   QStringLiteral("fadeOutDur")};
    if (elementName == QLatin1String("sub"))
        return {QStringLiteral("alias")};
    return {};
}

QStringList rowLines(const QString &elementName, const QStringList &attibutelist)
{
    QStringList lines;
    // Rows the tag lacks still appear, with an empty value after "=". So a say-as of kind date
    // always yields three lines, e.g. interpret-as=date, format=, detail=.
    for (const QString &row : rowNames(elementName, attibutelist))
        lines << row + QLatin1Char('=') + attributelist::valueOf(attibutelist, row);
    return lines;
}

} // namespace elementrowtable
