#pragma once

#include <QString>
#include <QStringList>

// Helpers for the attribute list: one "name=value" line per attribute, in
// document order. Readers look a line up by name, ignoring letter case.
namespace attributelist {

// The name part of a line (before the first "=").
QString name(const QString &line);
// The value part of a line (after the first "="); empty without one.
QString value(const QString &line);
// Index of the first line whose name equals name, ignoring case; -1 if none.
qsizetype find(const QStringList &list, const QString &name);
// The value of the named attribute, empty when the list lacks it.
QString valueOf(const QStringList &list, const QString &name);

} // namespace attributelist
