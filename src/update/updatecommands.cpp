#include "update/updatecommands.h"

#include "app/platform.h"
#include "update/fileversion.h"
#include "update/tmyversion.h"
#include "update/tupdatedocument.h"

namespace updatecommands {

QString cannotUpdateMessage()
{
    return QStringLiteral("Cannot get update information!\r\nPlease check your network!");
}

QString newVersionMessage()
{
    return QStringLiteral("There is a new version!\r\nPlease uninstall the old version, then download the new "
                          "version from tolmere website and install it!");
}

QString updatedMessage()
{
    return QStringLiteral("Update successfully!");
}

void readcurrentversion(Tmyversion &current, const QString &programFile)
{
    current.appversion = getfileversion(programFile);
    current.getversionfromdatebase();
}

void checknewversion(Tmyversion &current, const QString &programFile)
{
    // Runs during start-up, before the window shows: nothing here may stop
    // the program or bother the user.
    try {
        current.appversion = getfileversion(programFile);
        // Only the program version matters here; a database that does not
        // open has been reported already.
        try {
            current.getversionfromdatebase();
        } catch (...) {
        }
        TUpdateDocument document;
        if (!document.getversionfromweb())
            return;
        if (document.myversion->appversion != current.appversion)
            platform::prompter().showMessage(newVersionMessage());
    } catch (...) {
    }
}

void update(Tmyversion &current, const QString &programFile)
{
    readcurrentversion(current, programFile);
    TUpdateDocument document;
    if (!document.getversionfromweb()) {
        platform::prompter().showMessage(cannotUpdateMessage());
        return;
    }
    const Tmyversion &web = *document.myversion;
    // Versions are compared as they are written: any difference is news, an
    // older program on the site too.
    if (web.appversion != current.appversion) {
        platform::prompter().showMessage(newVersionMessage());
        return;
    }
    if (web.googleLanguageListversion != current.googleLanguageListversion &&
        !document.getdocutmentfromwebgoogleLanguageList(web.googleLanguageListversion)) {
        platform::prompter().showMessage(cannotUpdateMessage());
        return;
    }
    if (web.googleSoundListversion != current.googleSoundListversion &&
        !document.getdocutmentfromwebgoogleSoundList(web.googleSoundListversion)) {
        platform::prompter().showMessage(cannotUpdateMessage());
        return;
    }
    document.sweep();
    platform::prompter().showMessage(updatedMessage());
}

} // namespace updatecommands
