// Sign-in state in the main window: automatic sign-in at start, the "Sign in"
// and "Sign out" commands and the account label.

#include "account/accountsession.h"
#include "account/tformlogin.h"
#include "app/tform1.h"
#include "app/unitcommon.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

void TForm1::autologin(const QString &flag, const QString &email, const QString &digest)
{
    if (accountsession::signInWithRemembered(flag, email, digest)) {
        displayaccount();
        return;
    }
    // No word on why the automatic sign-in did not happen: the dialog asks.
    showSignInDialog();
    displayaccount();
}

void TForm1::showSignInDialog()
{
    TFormLogin dialog(this);
    dialog.textBoxEmailAccount->setText(Unitcommon::emailaccount);
    dialog.exec();
}

void TForm1::displayaccount()
{
    if (!Unitcommon::isSignedIn())
        Labelemailaccount->setText(QStringLiteral("You are not signed in!"));
    else
        Labelemailaccount->setText(QStringLiteral("Account: ") + Unitcommon::emailaccount);
    ScintillaChange();
}

void TForm1::actLoginExecute()
{
    showSignInDialog();
    displayaccount();
}

void TForm1::actLogoutExecute()
{
    accountsession::signOut();
    displayaccount();
}

void TForm1::actLoginUpdate()
{
    if (!Unitcommon::isSignedIn()) {
        actLogin->setVisible(true);
    } else {
        actLogin->setVisible(false);
        actLogout->setVisible(true);
    }
}

void TForm1::actLogoutUpdate()
{
    if (!Unitcommon::isSignedIn()) {
        actLogout->setVisible(false);
        actLogin->setVisible(true);
    } else {
        actLogout->setVisible(true);
    }
}
