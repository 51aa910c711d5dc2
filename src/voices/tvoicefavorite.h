#pragma once

#include <QString>
#include <QStringList>

// One favourite voice, as the database stores it: every field is text and is
// carried unchanged between the database, the voice panel and the editor.
class TvoiceFavorite
{
public:
    QString Id;
    QString customname;
    QString orderid;
    QString language;
    QString Voice_type;
    QString Voice_sex;
    QString Voice_name;
    QString speakingRate;
    QString pitch;
    QString volumeGainDb;
    QString Voice_Profiles;
};

// The audio device profiles in the order the voice editor offers them; the
// first is "no profile".
const QStringList &audioDeviceProfiles();
