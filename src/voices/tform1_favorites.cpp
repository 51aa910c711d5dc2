// The main window's doors to the favourite voice editor and manager.

#include "app/tform1.h"

void TForm1::Button5Click()
{
    // Opens the favourite voice editor once it is in place.
}

void TForm1::actFormFavoritevoiceExecute()
{
    // Opens the favourite voices manager once it is in place.
}
