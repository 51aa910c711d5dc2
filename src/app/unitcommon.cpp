/*
 * Builds a fresh copy of the dialog element names on every call; callers may change their copy
 * freely.
 */
#include "app/unitcommon.h"

namespace Unitcommon {

QStringList defaultDialogElements()
{
    return {QStringLiteral("say-as"), QStringLiteral("break"), QStringLiteral("audio"), QStringLiteral("prosody"),
            QStringLiteral("sub"), QStringLiteral("emphasis"), QStringLiteral("media")};
}

} // namespace Unitcommon
