/*
 * Splits "name=value" lines at the first "=", and finds a line by its name without regard to
 * letter case. valueOf joins find and value, so an absent name and an empty value both give an
 * empty string.
 */
#include "ssml/attributelist.h"

namespace attributelist {

QString name(const QString &line)
{
    // Only the first "=" splits a line: "a=b=c" has name "a" and value "b=c".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

QString value(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

qsizetype find(const QStringList &list, const QString &key)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &line = list.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" is all name. The view compares the name in place, without building a
        // string for each line.
        const QStringView n = eq < 0 ? QStringView(line) : QStringView(line).left(eq);
        if (n.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString valueOf(const QStringList &list, const QString &key)
{
    const qsizetype i = find(list, key);
    return i < 0 ? QString() : value(list.at(i));
}

} // namespace attributelist
