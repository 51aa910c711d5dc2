#pragma once

#include <QString>

// Versions of the program and of the two reference lists.
class Tmyversion
{
public:
    QString appversion;
    QString databaseversion;
    QString googleLanguageListversion;
    QString googleSoundListversion;
    QString https;
};
