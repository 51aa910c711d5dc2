// The sign-in dialog as the main window opens it.

#include "app/tform1.h"

void TForm1::showSignInDialog()
{
    // Shows the sign-in dialog once it is in place.
}
