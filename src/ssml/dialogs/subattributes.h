#pragma once

#include <QString>
#include <QStringList>

// The sub element's alias, as typed.
class SubAttributes
{
public:
    QString alias;

    void fill(const QStringList &rows);
    QString tagContent() const;
};
