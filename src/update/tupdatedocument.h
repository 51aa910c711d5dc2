#pragma once

#include "update/tmyversion.h"

#include <QString>

#include <memory>

// The version document and the two reference lists on the maker's web site
// (under Unitcommon::documenturl). One instance serves one version check or
// Update and is dropped afterwards.
class TUpdateDocument
{
public:
    TUpdateDocument();
    ~TUpdateDocument();
    TUpdateDocument(const TUpdateDocument &) = delete;
    TUpdateDocument &operator=(const TUpdateDocument &) = delete;

    // The values of the version document, filled by getversionfromweb.
    std::unique_ptr<Tmyversion> myversion;

    // Fetches "versionss" into myversion. False when the reply is empty or
    // has fewer than four lines.
    bool getversionfromweb();
    // Replace the rows of one list with the downloaded ones and record ver as
    // the list's version, all in one transaction: on any failure the old rows
    // and the old version stay as they were. False on failure.
    bool getdocutmentfromwebgoogleLanguageList(const QString &ver);
    bool getdocutmentfromwebgoogleSoundList(const QString &ver);
    // Compacts the database file; 1 or -1.
    int sweep();

private:
    // Stores one "[key]:value" entry of the version document; unknown keys
    // are ignored.
    void setversionvalue(const QString &key, const QString &value);
};
