#pragma once

#include "voices/tvoicefavorite.h"

#include <QString>

#include <memory>
#include <vector>

// The favourite voices as the manager reads and deletes them. Lives for one
// use; the list owns its records.
class TvoiceFavorites
{
public:
    TvoiceFavorites() = default;
    TvoiceFavorites(const TvoiceFavorites &) = delete;
    TvoiceFavorites &operator=(const TvoiceFavorites &) = delete;

    std::vector<std::unique_ptr<TvoiceFavorite>> favoritelist;

    // Replaces the list with every favourite voice in display order. Always 1;
    // after a failed read the list is empty.
    int getlist();
    // Deletes the favourite voice with that Id; the list is left as it is.
    // 1, or -1 when the statement failed.
    int deletevoice(const QString &id);
};
