/*
 * Builds the settings from built-in defaults, then the INI file, then environment variables, each
 * overriding the one before, and keeps a single copy for the run. appSettings loads that copy on
 * its first call. setAppSettings replaces it, and later calls to appSettings return the
 * replacement without reading the file.
 */
#include "app/appsettings.h"

#include "common/defaults.h"

#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

QString withSlash(QString url)
{
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

std::optional<AppSettings> current;

} // namespace

AppSettings AppSettings::defaults()
{
    namespace d = voxtrellis::defaults;
    // The documents and help URLs are built from the same base, so their defaults follow
    // serviceHost and servicePort.
    const QString base = QStringLiteral("http://%1:%2/").arg(QLatin1String(d::serviceHost)).arg(d::servicePort);
    AppSettings s;
    s.serviceBaseUrl = base;
    s.appKey = QLatin1String(d::appKey);
    s.documentsBaseUrl = base + QLatin1String(d::documentsPath);
    s.databasePassword = QLatin1String(d::databasePassword);
    s.ssmlReferenceUrl = QStringLiteral("https://cloud.google.com/text-to-speech/docs/ssml?hl=en#");
    s.helpUrl = base + QStringLiteral("help/");
    return s;
}

QString AppSettings::configFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/tolmere/voxtrellis.conf");
}

AppSettings AppSettings::load()
{
    AppSettings s = defaults();
    QSettings file(configFilePath(), QSettings::IniFormat);
    struct Entry {
        QString *value;
        const char *key;
        const char *env;
    };
    const Entry entries[] = {
        {&s.serviceBaseUrl, "serviceBaseUrl", "VOXTRELLIS_SERVICE_URL"},
        {&s.appKey, "appKey", "VOXTRELLIS_APPKEY"},
        {&s.documentsBaseUrl, "documentsBaseUrl", "VOXTRELLIS_DOCUMENTS_URL"},
        {&s.databasePassword, "databasePassword", "VOXTRELLIS_DB_PASSWORD"},
        {&s.ssmlReferenceUrl, "ssmlReferenceUrl", "VOXTRELLIS_SSML_REFERENCE_URL"},
        {&s.helpUrl, "helpUrl", "VOXTRELLIS_HELP_URL"},
    };
    for (const Entry &e : entries) {
        const QString key = QLatin1String(e.key);
        // For each entry the environment is read after the file, so a variable wins when both are
        // set. A key that is present with an empty value still replaces the default.
        if (file.contains(key))
            *e.value = file.value(key).toString();
        if (qEnvironmentVariableIsSet(e.env))
            *e.value = qEnvironmentVariable(e.env);
    }
    // Slashes are added after the overrides, so a value from the file or the environment without a
    // trailing slash still ends with one; the other four values are kept as given.
    s.serviceBaseUrl = withSlash(s.serviceBaseUrl);
    s.documentsBaseUrl = withSlash(s.documentsBaseUrl);
    return s;
}

const AppSettings &appSettings()
{
    // The file is read only on the first call, so changes to it later in the run are not seen.
    if (!current)
        current = AppSettings::load();
    return *current;
}

void setAppSettings(const AppSettings &settings)
{
    current = settings;
}
