// The main window's version check, "Update" and "About".

#include "app/tform1.h"
#include "app/unitcommon.h"
#include "update/taboutbox.h"
#include "update/updatecommands.h"

#include <QCoreApplication>

void TForm1::checknewversion()
{
    // currentversion is dereferenced, so it must exist before this runs; the running executable's
    // path supplies the program version that is compared.
    updatecommands::checknewversion(*Unitcommon::currentversion, QCoreApplication::applicationFilePath());
}

void TForm1::actupdateExecute()
{
    updatecommands::update(*Unitcommon::currentversion, QCoreApplication::applicationFilePath());
}

void TForm1::ActaboutExecute()
{
    TAboutBox::execute(QCoreApplication::applicationFilePath());
}
