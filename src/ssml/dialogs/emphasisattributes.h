#pragma once

#include <QString>
#include <QStringList>

// The emphasis element's level.
class EmphasisAttributes
{
public:
    static const QStringList &levels(); // "strong", "moderate", "none", "reduced"

    int levelIndex = 0;

    QString level() const;
    // A level that is missing or not in the list becomes "strong".
    void fill(const QStringList &rows);
    QString tagContent() const;
};
