#pragma once

#include <QString>
#include <QStringList>

// Which attribute rows the element grid shows for an element, in order.
namespace elementrowtable {

// The row names for an element; a say-as is told apart by its "interpret-as"
// value (letter case included), looked up in attibutelist. Empty for speak,
// p, s, par, seq and any unknown name.
QStringList rowNames(const QString &elementName, const QStringList &attibutelist);

// The rows as "name=value" lines in table order, each value taken from
// attibutelist by name without regard to case (empty when the tag lacks it).
QStringList rowLines(const QString &elementName, const QStringList &attibutelist);

} // namespace elementrowtable
