/*
 * Runs the two reset phases over the SecurityCodeDialog frame. The first sends the user name, the
 * address and the md5hex digest of the new password, and locks the boxes on "10000". The second
 * resends them with the trimmed code and closes the dialog on "10000".
 */
#include "account/tforgetpassword.h"

#include "account/accountrules.h"
#include "app/platform.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonfunctions.h"

#include <QLineEdit>

TForgetPassword::TForgetPassword(QWidget *parent)
    : SecurityCodeDialog(QStringLiteral("Reset password and user information"), QStringLiteral("New password"),
                         QStringLiteral("Reset password"), parent)
{
    setObjectName(QStringLiteral("TForgetPassword"));
}

void TForgetPassword::Button3Click()
{
    // checkResetFirst works through checkValues, so the request below reads values that are
    // already trimmed back into the boxes.
    const QString problem = checkValues(&checkResetFirst);
    if (!problem.isEmpty()) {
        platform::prompter().showMessage(problem);
        return;
    }
    const QString code = TmyHttpclass().SendResetFirst(QStringLiteral("resetFirst"), textBoxUsername->text(),
                                                       textBoxEmailAccount->text(), md5hex(textBoxPassword->text()));
    if (code == QLatin1String("10000")) {
        platform::prompter().showMessage(
            QStringLiteral("An email from tolmere has send the security code to your email. \r\n"
                           "Please check your email from tolmere to get the security code!"));
        lockValues();
    } else {
        // Every code other than "10000" is reported as a network problem, and the boxes stay open
        // for another try.
        platform::prompter().showMessage(QStringLiteral("Please check your network!"));
    }
}

void TForgetPassword::Button1Click()
{
    // The code is checked and sent trimmed; the box keeps what was typed.
    const QString problem = checkResetCode(textBoxSecuritycode->text());
    if (!problem.isEmpty()) {
        platform::prompter().showMessage(problem);
        return;
    }
    // Reads the boxes that lockValues froze, so these values match the first request.
    const QString code = TmyHttpclass().SendResetSecond(
        QStringLiteral("resetSecond"), textBoxUsername->text(), textBoxEmailAccount->text(),
        md5hex(textBoxPassword->text()), trimEntry(textBoxSecuritycode->text()));
    if (code == QLatin1String("10000")) {
        platform::prompter().showMessage(QStringLiteral("your information has been reset. \r\nPlease sign in again!"));
        // The dialog closes only on success; a wrong code leaves it open with the code box still
        // enabled.
        accept();
    } else {
        platform::prompter().showMessage(
            QStringLiteral("Failed, please check your email account and Verity code is correct!"));
    }
}
