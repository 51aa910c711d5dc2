/*
 * Builds the sign-in dialog and runs its sign-in. The typed address and password are checked and
 * trimmed, and the password becomes a digest through md5hex. accountsession then signs in with
 * that digest and stores it as the remembered sign-in. The two link labels open the reset and
 * sign-up dialogs modally over this one; neither fills or changes these boxes. The constructor
 * ends with FormCreate, so the address box starts with the last known address.
 */
#include "account/tformlogin.h"

#include "account/accountchecks.h"
#include "account/accountsession.h"
#include "account/linklabel.h"
#include "account/tforgetpassword.h"
#include "account/tformsignup.h"
#include "app/platform.h"
#include "app/unitcommon.h"
#include "app/widgetplatform.h"
#include "service/unitcommonfunctions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormLogin::TFormLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormLogin"));
    setWindowTitle(QStringLiteral("Sign in"));
    setModal(true);

    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Label1 = new QLabel(QStringLiteral("Email account"), this);
    named(Label1, "Label1");
    textBoxEmailAccount = new QLineEdit(this);
    named(textBoxEmailAccount, "textBoxEmailAccount");
    textBoxEmailAccount->setMinimumWidth(260);
    Label2 = new QLabel(QStringLiteral("Password"), this);
    named(Label2, "Label2");
    textBoxPassword = new QLineEdit(this);
    named(textBoxPassword, "textBoxPassword");
    widgetplatform::starPasswordEcho(textBoxPassword);
    CheckBox1 = new QCheckBox(QStringLiteral("Auto login next time"), this);
    named(CheckBox1, "CheckBox1");
    Button1 = new QPushButton(QStringLiteral("Sign in"), this);
    named(Button1, "Button1");
    // As the default button it is pressed by Enter in either box.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    named(Button2, "Button2");
    Label3 = new LinkLabel(QStringLiteral("Forget password?"), Qt::blue, this);
    named(Label3, "Label3");
    Label4 = new LinkLabel(QStringLiteral("Not have an account?"), Qt::red, this);
    named(Label4, "Label4");

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(textBoxEmailAccount, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(textBoxPassword, 1, 1);
    // The check box sits in column 1, under and aligned with the two boxes.
    grid->addWidget(CheckBox1, 2, 1);
    auto *links = new QHBoxLayout;
    links->addWidget(Label3);
    links->addStretch();
    links->addWidget(Label4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(links);
    main->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size and keeps it from being resized.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TFormLogin::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormLogin::Button2Click);
    connect(Label3, &LinkLabel::clicked, this, &TFormLogin::Label3Click);
    connect(Label4, &LinkLabel::clicked, this, &TFormLogin::Label4Click);

    FormCreate();
}

void TFormLogin::FormCreate()
{
    // An address of spaces only is left out; any other stored address is shown as stored,
    // untrimmed.
    if (!Unitcommon::emailaccount.trimmed().isEmpty())
        textBoxEmailAccount->setText(Unitcommon::emailaccount);
}

void TFormLogin::Button1Click()
{
    // checkSignIn may trim both entries in place, and the copies are compared with the boxes
    // below.
    SignInEntries entries{textBoxEmailAccount->text(), textBoxPassword->text()};
    const QString problem = checkSignIn(entries);
    // The boxes show what the checks trimmed, whether or not they passed.
    if (textBoxEmailAccount->text() != entries.emailaccount)
        textBoxEmailAccount->setText(entries.emailaccount);
    if (textBoxPassword->text() != entries.password)
        textBoxPassword->setText(entries.password);
    if (!problem.isEmpty()) {
        platform::prompter().showMessage(problem);
        return;
    }

    // Only the digest leaves the dialog: the request, the shared state and the
    // remembered sign-in all hold it, never the typed password.
    const QString digest = md5hex(entries.password);
    // A false result covers a wrong password and a failed request alike, so the message blames the
    // credentials in either case.
    if (!accountsession::signIn(entries.emailaccount, digest)) {
        platform::prompter().showMessage(
            QStringLiteral("The email account or password is incorrect! if you have no account, please sign up!"));
        return;
    }
    // Closed before the database is written: the sign-in is in force even if
    // remembering it fails.
    accept();
    // An unchecked box stores flag "2": the address and digest are kept, but the next start shows
    // this dialog instead of signing in.
    accountsession::rememberSignIn(CheckBox1->isChecked());
}

void TFormLogin::Button2Click()
{
    reject();
}

void TFormLogin::Label3Click()
{
    // Runs modally over the sign-in dialog and its result is not read, so after a reset the user
    // still types the new password here.
    TForgetPassword dialog(this);
    dialog.exec();
}

void TFormLogin::Label4Click()
{
    // A new account is not signed in by this; the user signs in here afterwards.
    TFormSignup dialog(this);
    dialog.exec();
}

void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgetplatform::centreOnScreen(this); // in the middle of the screen, not over the opener
}
