/*
 * Runs the sign-up phases over SecurityCodeDialog. The first asks the service to mail a code for
 * the user name, address and password digest, and tells a taken address ("11000") apart from other
 * failures. The second sends the address, the digest and the checked code, and closes the dialog
 * on "10000".
 */
#include "account/tformsignup.h"

#include "app/platform.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonfunctions.h"

#include <QLineEdit>

TFormSignup::TFormSignup(QWidget *parent)
    : SecurityCodeDialog(QStringLiteral("Sign up"), QStringLiteral("Password"), QStringLiteral("Sign up"), parent)
{
    setObjectName(QStringLiteral("TFormSignup"));
}

void TFormSignup::Button3Click()
{
    // checkSignupFirst works through checkValues, so the boxes already hold trimmed values when
    // the request reads them.
    const QString problem = checkValues(&checkSignupFirst);
    if (!problem.isEmpty()) {
        platform::prompter().showMessage(problem);
        return;
    }
    const QString code = TmyHttpclass().SendSignUpdateFirst(QStringLiteral("SignFirst"), textBoxUsername->text(),
                                                            textBoxEmailAccount->text(),
                                                            md5hex(textBoxPassword->text()));
    if (code == QLatin1String("10000")) {
        platform::prompter().showMessage(
            QStringLiteral("An email from tolmere has sent the security code to your email. \r\n"
                           "Please check your email from tolmere to get the security code!"));
        lockValues();
    } else if (code == QLatin1String("11000")) {
        platform::prompter().showMessage(
            QStringLiteral("Your email account has been used, please use another email account!"));
    } else {
        platform::prompter().showMessage(QStringLiteral("Please check your network!"));
    }
}

void TFormSignup::Button1Click()
{
    // The checked code is written back into the box, and that same value is sent.
    QString verity = textBoxSecuritycode->text();
    const QString problem = checkSignupCode(verity);
    if (textBoxSecuritycode->text() != verity)
        textBoxSecuritycode->setText(verity);
    if (!problem.isEmpty()) {
        platform::prompter().showMessage(problem);
        return;
    }
    // This phase does not send the user name, only the address, the digest and the code.
    const QString code = TmyHttpclass().SendSignUpdateSecond(
        QStringLiteral("SignSecond"), textBoxEmailAccount->text(), md5hex(textBoxPassword->text()), verity);
    if (code == QLatin1String("10000")) {
        platform::prompter().showMessage(
            QStringLiteral("Welcome to use tolmere service, please sign in with your email account!"));
        // The dialog closes without signing in; the user does that in the sign-in dialog.
        accept();
    } else {
        platform::prompter().showMessage(
            QStringLiteral("Verity code is incorrect, please check the verity is correct!"));
    }
}
