#pragma once

#include "voices/tvoicefavorite.h"

#include <QString>
#include <QStringList>

// Writing one favourite voice to the database, as the voice editor saves it.
namespace favoritevoicestore {

// The statements, with their parameters :a1 to :a10 (and :a11, the Id, for
// the update) in the order of parameters().
QString insertStatement();
QString updateStatement();

// customname, language, sex, voice type, voice name, speed, pitch, volume,
// profile, display order; the Id follows when the voice is updated.
QStringList parameters(const TvoiceFavorite &voice, bool adding);

// Inserts the voice (adding) or updates the row with its Id. 1, or -1 when the
// statement failed, which in practice is a custom name that another voice has.
int save(const TvoiceFavorite &voice, bool adding);

} // namespace favoritevoicestore
