// The main window's version check, "Update" and "About".

#include "app/tform1.h"

void TForm1::checknewversionAtStart()
{
    // The start-up version check joins here once it is in place.
}

void TForm1::actupdateExecute()
{
    // "Update" joins here once it is in place.
}

void TForm1::ActaboutExecute()
{
    // "About" joins here once it is in place.
}
