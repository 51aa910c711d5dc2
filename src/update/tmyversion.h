#pragma once

#include <QString>

// Versions of the program and of the two reference lists. The shared
// currentversion is one; a TUpdateDocument holds another with the values of
// the version document on the web site.
class Tmyversion
{
public:
    QString appversion; // four numbers joined by dots; from the program file, never from the database
    QString databaseversion;
    QString googleLanguageListversion;
    QString googleSoundListversion;
    QString https;

    // Reads the recorded versions from the database (first row of appversion).
    // 1; -1 when the query fails, the fields then keep their values.
    int getversionfromdatebase();
};
