// Sign-in state in the main window: automatic sign-in at start, the "Sign in"
// and "Sign out" commands and the account label.

#include "app/tform1.h"
#include "app/unitcommon.h"
#include "data/tclasssqllite.h"
#include "service/tmyhttpclass.h"

#include <QAction>
#include <QLabel>

void TForm1::autologin(const QString &flag, const QString &email, const QString &digest)
{
    Unitcommon::emailaccount = email;
    if (flag == QLatin1String("1") && !email.isEmpty() && !digest.isEmpty()) {
        QString token;
        if (TmyHttpclass().SendSignIn(QStringLiteral("login"), email, digest, token) == QLatin1String("10000")) {
            Unitcommon::emailaccount = email;
            Unitcommon::password = digest;
            Unitcommon::loginstate = Unitcommon::signedIn;
            Unitcommon::mytoken = token;
            displayaccount();
            return;
        }
    }
    showSignInDialog();
    displayaccount();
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
    TclassSqlLite().updateuserinfor(QStringLiteral("2"), Unitcommon::emailaccount, Unitcommon::password);
    Unitcommon::password.clear();
    Unitcommon::loginstate.clear();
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
