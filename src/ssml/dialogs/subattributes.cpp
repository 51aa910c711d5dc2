/*
 * Holds the sub element's alias: it is trimmed when read from the rows, then trimmed and escaped
 * again when written.
 */
#include "ssml/dialogs/subattributes.h"

#include "ssml/dialogs/attributetext.h"

void SubAttributes::fill(const QStringList &rows)
{
    alias = attributetext::value(rows, QStringLiteral("alias")).trimmed();
}

QString SubAttributes::tagContent() const
{
    QString out = QStringLiteral("sub");
    attributetext::append(out, QStringLiteral("alias"), attributetext::escape(alias.trimmed()));
    return out;
}
