#pragma once

#include <QString>

// The program's settings. Read from "tolmere/voxtrellis.conf" in the user's
// configuration folder (INI, section [General]); each can be overridden by an
// environment variable. Nothing here is ever written back.
struct AppSettings
{
    QString serviceBaseUrl;   // ends with "/"; VOXTRELLIS_SERVICE_URL
    QString appKey;           // VOXTRELLIS_APPKEY
    QString documentsBaseUrl; // ends with "datadocuments/"; VOXTRELLIS_DOCUMENTS_URL
    QString databasePassword; // VOXTRELLIS_DB_PASSWORD
    QString ssmlReferenceUrl; // ends with "#"; VOXTRELLIS_SSML_REFERENCE_URL
    QString helpUrl;          // VOXTRELLIS_HELP_URL

    static AppSettings defaults();
    // Defaults, then the configuration file, then the environment.
    static AppSettings load();
    static QString configFilePath();
};

// The settings in force for this run: loaded on first use.
const AppSettings &appSettings();
// For tests: replace the settings in force.
void setAppSettings(const AppSettings &settings);
