/*
 * Holds the audio device profile names the voice editor offers, in a fixed order, built once on
 * first call; the empty first entry stands for no profile.
 */
#include "voices/tvoicefavorite.h"

const QStringList &audioDeviceProfiles()
{
    static const QStringList profiles = {
        QString(),
        QStringLiteral("wearable-class-device"),
        QStringLiteral("handset-class-device"),
        QStringLiteral("headphone-class-device"),
        QStringLiteral("small-bluetooth-speaker-class-device"),
        QStringLiteral("large-home-entertainment-class-device"),
        QStringLiteral("large-automotive-class-device"),
        QStringLiteral("telephony-class-application"),
    };
    return profiles;
}
