/*
 * Builds the insert or update statement for one favourite voice and its parameter list, then runs
 * it through TclassSqlLite. parameters() must keep the column order of both statements, since each
 * value binds to :a1 to :a10 by its position.
 */
#include "voices/favoritevoicestore.h"

#include "data/tclasssqllite.h"

namespace favoritevoicestore {

QString insertStatement()
{
    return QStringLiteral("INSERT INTO googleVoiceList (customname, language,sex, voivetype,voicename,speed,pitch,"
                          "volume,Profiles,orderid) VALUES( :a1,:a2,:a3,:a4,:a5,:a6,:a7,:a8,:a9,:a10)");
}

QString updateStatement()
{
    return QStringLiteral("UPDATE googleVoiceList  set customname=:a1,language=:a2, sex=:a3,voivetype =:a4, "
                          "voicename =:a5,  speed =:a6,pitch=:a7, volume=:a8,Profiles =:a9,orderid =:a10 "
                          "where id=:a11");
}

QStringList parameters(const TvoiceFavorite &voice, bool adding)
{
    QStringList params{voice.customname,   voice.language, voice.Voice_sex,    voice.Voice_type,     voice.Voice_name,
                       voice.speakingRate, voice.pitch,    voice.volumeGainDb, voice.Voice_Profiles, voice.orderid};
    // Only the update has :a11, so the Id is added as the eleventh value just when not adding.
    if (!adding)
        params << voice.Id;
    return params;
}

int save(const TvoiceFavorite &voice, bool adding)
{
    return TclassSqlLite().execute(adding ? insertStatement() : updateStatement(), parameters(voice, adding));
}

} // namespace favoritevoicestore
