/*
 * Reads and deletes favourite voices through a new database helper on each call; getlist takes the
 * read list only when the read reports 1.
 */
#include "voices/tvoicefavorites.h"

#include "data/tclasssqllite.h"

int TvoiceFavorites::getlist()
{
    favoritelist.clear();
    std::vector<std::unique_ptr<TvoiceFavorite>> read;
    if (TclassSqlLite().getvoiceFavoritelist(read) == 1)
        favoritelist = std::move(read);
    return 1;
}

int TvoiceFavorites::deletevoice(const QString &id)
{
    return TclassSqlLite().deleteFavoritevoice(id);
}
