/*
 * Keeps the emphasis level as an index into the fixed list; it is read from the rows and written
 * as the level attribute.
 */
#include "ssml/dialogs/emphasisattributes.h"

#include "ssml/dialogs/attributetext.h"

const QStringList &EmphasisAttributes::levels()
{
    static const QStringList list{QStringLiteral("strong"), QStringLiteral("moderate"), QStringLiteral("none"),
                                  QStringLiteral("reduced")};
    return list;
}

QString EmphasisAttributes::level() const
{
    return levelIndex >= 0 && levelIndex < levels().size() ? levels()[levelIndex] : QString();
}

void EmphasisAttributes::fill(const QStringList &rows)
{
    const int i = attributetext::indexIgnoringCase(
        levels(), attributetext::withoutSpaces(attributetext::value(rows, QStringLiteral("level"))));
    levelIndex = i < 0 ? 0 : i;
}

QString EmphasisAttributes::tagContent() const
{
    QString out = QStringLiteral("emphasis");
    // The level is written even when it is the default "strong", and as an empty value when the
    // index is out of range.
    attributetext::append(out, QStringLiteral("level"), level());
    return out;
}
