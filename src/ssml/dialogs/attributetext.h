#pragma once

#include <QString>
#include <QStringList>

// Reading an attribute list (one "name=value" line per attribute) and writing
// the attributes of a tag's content.
namespace attributetext {

// The value of the first line whose name matches, letter case ignored; empty
// when there is none.
QString value(const QStringList &rows, const QString &name);

// The index of the list item equal to text, letter case ignored; -1 when none.
int indexIgnoringCase(const QStringList &items, const QString &text);

// The text with every space removed around and inside it, as keyword values
// are compared.
QString withoutSpaces(const QString &text);

// The value with the entity references for the ampersand, the less-than sign
// and the double quote, as typed text goes into a double-quoted attribute.
QString escape(const QString &text);

// Appends a space, the name, "=" and the value in double quotes. The value is
// written as given: escape typed text first.
void append(QString &content, const QString &name, const QString &value);

} // namespace attributetext
