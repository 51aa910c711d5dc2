// The account dialogs without the service: controls, texts, the local checks
// as the user meets them, and the dialogs the sign-in dialog opens.

#include "account/linklabel.h"
#include "account/tforgetpassword.h"
#include "account/tformlogin.h"
#include "account/tformsignup.h"
#include "app/unitcommon.h"
#include "support/servicefixture.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs f on the modal dialog as soon as one is open; a dialog f left open is
// cancelled so the test cannot hang.
void whenModal(std::function<void(QWidget *)> f)
{
    // A zero timeout queues the check on the event loop, so it runs once the caller's exec has
    // started its modal loop and the dialog can be found.
    QTimer::singleShot(0, qApp, [f]() {
        QWidget *w = qApp->activeModalWidget();
        if (!w) {
            // No modal dialog is open yet, so another try is queued and the check waits as many
            // loop turns as the dialog needs.
            whenModal(f);
            return;
        }
        f(w);
        // Rejecting a dialog that f left visible ends its exec, so the code that opened it gets
        // control back.
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    });
}

// Looks a child up by object name, so the test pins names as well as types; a missing child logs
// its name and returns null.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// The shared sign-in values, restored after each test.
struct SignInState
{
    // The default member initializers read the globals when the struct is built, so each new
    // SignInState is a snapshot of the sign-in values at that moment.
    QString loginstate = Unitcommon::loginstate, emailaccount = Unitcommon::emailaccount,
            password = Unitcommon::password, mytoken = Unitcommon::mytoken, serviceurl = Unitcommon::serviceurl;
    void restore() const
    {
        Unitcommon::loginstate = loginstate;
        Unitcommon::emailaccount = emailaccount;
        Unitcommon::password = password;
        Unitcommon::mytoken = mytoken;
        Unitcommon::serviceurl = serviceurl;
    }
};

} // namespace

// Each private slot is one Qt Test case, with init before it and cleanup after it; a slot ending
// in _data supplies the rows for the slot of the same name.
class TestAccountDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loginControls();
    void loginPrefillsLastAddress_data();
    void loginPrefillsLastAddress();
    void loginChecksStopBeforeTheService_data();
    void loginChecksStopBeforeTheService();
    void loginCancelChangesNothing();
    void loginLinksOpenTheOtherDialogsModally();

    void codeDialogControls_data();
    void codeDialogControls();
    void firstPhaseChecksLeaveTheDialogInPhaseOne_data();
    void firstPhaseChecksLeaveTheDialogInPhaseOne();

private:
    std::unique_ptr<ScriptedPrompter> prompter;
    SignInState saved;
};

void TestAccountDialogs::init()
{
    // The snapshot is taken before the globals are cleared below, so cleanup restores what the run
    // had before this test.
    saved = SignInState();
    // A fresh prompter per test keeps each test's message list separate; the comparisons expect it
    // to start empty.
    prompter = std::make_unique<ScriptedPrompter>();
    // Each test starts signed out with no remembered address, so any prefill or state change comes
    // from the test itself.
    Unitcommon::loginstate.clear();
    Unitcommon::password.clear();
    Unitcommon::emailaccount.clear();
    // Nothing listens there: a check that wrongly let a request through would
    // show the network message and fail the test on its message list.
    Unitcommon::serviceurl = QStringLiteral("http://127.0.0.1:%1/").arg(ServiceFixture::freePort());
}

// The prompter is dropped first, then the globals are restored, including the service address that
// init pointed at an unused local port.
void TestAccountDialogs::cleanup()
{
    prompter.reset();
    saved.restore();
}

// Pins the object names, captions, password masking and link looks of the sign-in dialog as it is
// built, before any user action.
void TestAccountDialogs::loginControls()
{
    TFormLogin d;
    QCOMPARE(d.objectName(), QStringLiteral("TFormLogin"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Sign in"));
    QCOMPARE(child<QLabel>(&d, "Label1")->text(), QStringLiteral("Email account"));
    QCOMPARE(child<QLabel>(&d, "Label2")->text(), QStringLiteral("Password"));
    QVERIFY(child<QLineEdit>(&d, "textBoxEmailAccount"));
    QCOMPARE(child<QLineEdit>(&d, "textBoxPassword")->echoMode(), QLineEdit::Password);
    auto *check = child<QCheckBox>(&d, "CheckBox1");
    QCOMPARE(check->text(), QStringLiteral("Auto login next time"));
    QVERIFY(!check->isChecked());
    QCOMPARE(child<QPushButton>(&d, "Button1")->text(), QStringLiteral("Sign in"));
    QCOMPARE(child<QPushButton>(&d, "Button2")->text(), QStringLiteral("Cancel"));

    auto *forget = child<LinkLabel>(&d, "Label3");
    auto *signup = child<LinkLabel>(&d, "Label4");
    QCOMPARE(forget->text(), QStringLiteral("Forget password?"));
    QCOMPARE(signup->text(), QStringLiteral("Not have an account?"));
    // The two link labels differ by colour, blue for the password link and red for sign-up; both
    // are bold with a pointing-hand cursor.
    QCOMPARE(forget->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(signup->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(forget->font().bold() && signup->font().bold());
    QCOMPARE(forget->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(signup->cursor().shape(), Qt::PointingHandCursor);
}

// Each row gives the remembered address and what the address box should show when the dialog is
// built.
void TestAccountDialogs::loginPrefillsLastAddress_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QString() << QString();
    // An address of spaces only is not offered; the box stays empty.
    QTest::newRow("blank") << QStringLiteral("   ") << QString();
    QTest::newRow("address") << QStringLiteral("mary@example.com") << QStringLiteral("mary@example.com");
}

// The password box is never prefilled, whatever address is remembered.
void TestAccountDialogs::loginPrefillsLastAddress()
{
    QFETCH(QString, last);
    QFETCH(QString, shown);
    Unitcommon::emailaccount = last;
    TFormLogin d;
    QCOMPARE(d.textBoxEmailAccount->text(), shown);
    QVERIFY(d.textBoxPassword->text().isEmpty());
}

// Each row types an address and a password, clicks Sign in, and gives the one expected message and
// the two box texts afterwards, because the checks trim only the boxes they reach.
void TestAccountDialogs::loginChecksStopBeforeTheService_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("emailAfter");
    QTest::addColumn<QString>("passwordAfter");

    // The address trims to empty and the checks stop there, so the password keeps its spaces.
    QTest::newRow("empty address") << " \t " << " secret " << "Please input Email account!" << "" << " secret ";
    QTest::newRow("letter in address") << "mary#1@example.com" << "secret"
                                       << "Please make sure the email account is correct!" << "mary#1@example.com"
                                       << "secret";
    // The spaces are trimmed off the address, and then the four-letter ending fails the address
    // pattern.
    QTest::newRow(".info") << " mary@example.info " << "secret" << "Please input correct Email account!"
                           << "mary@example.info" << "secret";
    // Six spaces trim to empty, and the cleared text is written back to the box.
    QTest::newRow("blank password") << "mary@example.co.uk" << "      " << "Please input password!"
                                    << "mary@example.co.uk" << "";
    // The password trims to 12345, which is five characters, one short of the six the check asks
    // for.
    QTest::newRow("five characters") << "mary@example.co.uk" << " 12345 " << "Please input correct password!"
                                     << "mary@example.co.uk" << "12345";
    QTest::newRow("letter in password") << "mary@example.co.uk" << "abc/def"
                                        << "Please make sure the password is correct!" << "mary@example.co.uk"
                                        << "abc/def";
}

// Every row must fail locally: exactly one message, the dialog still open, and no sign-in value
// written.
void TestAccountDialogs::loginChecksStopBeforeTheService()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, emailAfter);
    QFETCH(QString, passwordAfter);

    TFormLogin d;
    // The dialog is shown so that isVisible afterwards proves a failed check left it open.
    d.show();
    d.textBoxEmailAccount->setText(email);
    d.textBoxPassword->setText(password);
    QTest::mouseClick(d.Button1, Qt::LeftButton);

    QCOMPARE(prompter->messages, QStringList{message});
    QVERIFY(d.isVisible());
    QCOMPARE(d.textBoxEmailAccount->text(), emailAfter);
    QCOMPARE(d.textBoxPassword->text(), passwordAfter);
    // A failed check stores neither a sign-in state nor a password; init cleared both.
    QVERIFY(Unitcommon::loginstate.isEmpty());
    QVERIFY(Unitcommon::password.isEmpty());
}

// Cancelling after typing leaves the remembered address and the sign-in state as they were and
// shows no message.
void TestAccountDialogs::loginCancelChangesNothing()
{
    Unitcommon::emailaccount = QStringLiteral("old@example.com");
    TFormLogin d;
    d.textBoxEmailAccount->setText(QStringLiteral("new@example.com"));
    d.textBoxPassword->setText(QStringLiteral("secret"));
    // This is queued before exec because exec blocks; the callback runs inside the modal loop and
    // clicks Cancel there.
    whenModal([](QWidget *w) { QTest::mouseClick(static_cast<TFormLogin *>(w)->Button2, Qt::LeftButton); });
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    QVERIFY(prompter->messages.isEmpty());
    QCOMPARE(Unitcommon::emailaccount, QStringLiteral("old@example.com"));
    QVERIFY(Unitcommon::loginstate.isEmpty());
}

// Each link label opens its dialog modally above the sign-in dialog; look cancels it, and the
// sign-in dialog must still be showing afterwards.
void TestAccountDialogs::loginLinksOpenTheOtherDialogsModally()
{
    TFormLogin d;
    d.show();
    // Waits until the window is on screen so the clicks on the labels reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&d));

    QString opened;
    bool fresh = false;
    // Records which dialog opened and whether it started fresh (modal, empty user name, finish
    // button disabled), then cancels it.
    auto look = [&](QWidget *w) {
        opened = w->objectName();
        auto *c = qobject_cast<SecurityCodeDialog *>(w);
        fresh = c && c->isModal() && c->textBoxUsername->text().isEmpty() && !c->Button1->isEnabled();
        QTest::mouseClick(c->Button2, Qt::LeftButton);
    };
    whenModal(look);
    // The click runs the sign-up dialog's nested modal loop and returns only after look has
    // cancelled it, so opened is already set at the comparison.
    QTest::mouseClick(d.Label4, Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("TFormSignup"));
    QVERIFY(fresh);

    whenModal(look);
    // The same check runs for the reset dialog; this second look overwrites opened and fresh.
    QTest::mouseClick(d.Label3, Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("TForgetPassword"));
    QVERIFY(fresh);

    // Back in the sign-in dialog, which stayed open underneath.
    QVERIFY(d.isVisible());
    QVERIFY(prompter->messages.isEmpty());
}

// One row for each dialog built on SecurityCodeDialog; they differ in caption, password label and
// the finish button's text.
void TestAccountDialogs::codeDialogControls_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("passwordCaption");
    QTest::addColumn<QString>("finishCaption");
    QTest::newRow("sign up") << false << "Sign up" << "Password" << "Sign up";
    QTest::newRow("reset") << true << "Reset password and user information" << "New password" << "Reset password";
}

void TestAccountDialogs::codeDialogControls()
{
    QFETCH(bool, reset);
    QFETCH(QString, caption);
    QFETCH(QString, passwordCaption);
    QFETCH(QString, finishCaption);

    // Both dialogs are held through their SecurityCodeDialog base, so the same checks reach the
    // shared controls.
    std::unique_ptr<SecurityCodeDialog> d;
    if (reset)
        d = std::make_unique<TForgetPassword>();
    else
        d = std::make_unique<TFormSignup>();
    QCOMPARE(d->windowTitle(), caption);
    // Each row names a label, its text (null means the row's password caption), its box, and
    // whether the box starts enabled and masked; only the security code box starts disabled.
    const struct
    {
        const char *label, *text, *box;
        bool enabled, secret;
    } rows[] = {{"Label3", "User name", "textBoxUsername", true, false},
                {"Label1", "Email account", "textBoxEmailAccount", true, false},
                {"Label2", nullptr, "textBoxPassword", true, true},
                {"Label4", "Conform Password", "textBoxConformPassword", true, true},
                {"Label5", "Security code", "textBoxSecuritycode", false, false}};
    for (const auto &r : rows) {
        QCOMPARE(child<QLabel>(d.get(), r.label)->text(), r.text ? QString::fromLatin1(r.text) : passwordCaption);
        auto *box = child<QLineEdit>(d.get(), r.box);
        QCOMPARE(box->isEnabled(), r.enabled);
        QCOMPARE(box->echoMode(), r.secret ? QLineEdit::Password : QLineEdit::Normal);
    }
    QCOMPARE(child<QPushButton>(d.get(), "Button3")->text(), QStringLiteral("Get security code"));
    QVERIFY(d->Button3->isEnabled());
    QCOMPARE(child<QPushButton>(d.get(), "Button1")->text(), finishCaption);
    // The finish button starts disabled; no first phase has gone through yet.
    QVERIFY(!d->Button1->isEnabled());
    QCOMPARE(child<QPushButton>(d.get(), "Button2")->text(), QStringLiteral("Cancel"));

    // The dialog is shown first, so being hidden after Cancel proves the click closed it with the
    // Rejected result.
    d->show();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(prompter->messages.isEmpty());
}

// Each row types user name, address, password and confirmation, clicks Get security code, and
// gives the one message and the four box texts afterwards.
void TestAccountDialogs::firstPhaseChecksLeaveTheDialogInPhaseOne_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QStringList>("typed"); // user name, address, password, confirmation
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");

    const QStringList good{"Mary", "mary@example.co.uk", "secret", "secret"};
    // The user name is trimmed to a=b and refused, so the boxes after it keep their spaces.
    QTest::newRow("sign up: user name with =")
        << false << QStringList{" a=b ", " x ", "y", "z"} << "User name cannot has letter: \" + / ? % # & \" !"
        << QStringList{"a=b", " x ", "y", "z"};
    QTest::newRow("sign up: .info") << false << QStringList{"Mary", "mary@example.info", "secret", "secret"}
                                    << "Please input correct email account!" << QStringList{"Mary", "mary@example.info", "secret", "secret"};
    QTest::newRow("sign up: six spaces") << false << QStringList{"Mary", "mary@example.co.uk", "      ", "x"}
                                         << "Please input password!" << QStringList{"Mary", "mary@example.co.uk", "", "x"};
    QTest::newRow("sign up: mismatch") << false << QStringList{"Mary", "mary@example.co.uk", "secret", "secreT"}
                                       << "Please make sure the conform Password is same with Password!"
                                       << QStringList{"Mary", "mary@example.co.uk", "secret", "secreT"};
    // For the same empty address the reset dialog words its message differently from sign-up; the
    // address box is cleared.
    QTest::newRow("reset: empty address") << true << QStringList{"Mary", " ", "secret", "secret"}
                                          << "Please input Email account!" << QStringList{"Mary", "", "secret", "secret"};
    // The password trims to 12345, and the reset dialog reports the length.
    QTest::newRow("reset: five characters")
        << true << QStringList{"Mary", "mary@example.co.uk", " 12345 ", "12345"}
        << "Password length must be greater than or equal to 6!" << QStringList{"Mary", "mary@example.co.uk", "12345", "12345"};
    // The reset mismatch message has a space before the exclamation mark, unlike the sign-up one.
    QTest::newRow("reset: mismatch") << true << QStringList{"Mary", "mary@example.co.uk", "secret", "secret2"}
                                     << "Please make sure the conform Password is same with Password !"
                                     << QStringList{"Mary", "mary@example.co.uk", "secret", "secret2"};
}

void TestAccountDialogs::firstPhaseChecksLeaveTheDialogInPhaseOne()
{
    QFETCH(bool, reset);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, after);

    std::unique_ptr<SecurityCodeDialog> d;
    if (reset)
        d = std::make_unique<TForgetPassword>();
    else
        d = std::make_unique<TFormSignup>();
    d->show();
    // The boxes are listed in the same order as the typed and after columns, so index i compares
    // the right box.
    QLineEdit *boxes[] = {d->textBoxUsername, d->textBoxEmailAccount, d->textBoxPassword, d->textBoxConformPassword};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(typed[i]);
    QTest::mouseClick(d->Button3, Qt::LeftButton);

    QCOMPARE(prompter->messages, QStringList{message});
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(boxes[i]->text(), after[i]);
        QVERIFY(boxes[i]->isEnabled());
    }
    // A failed first phase leaves the dialog in phase one: the code box and finish button stay
    // disabled, Get security code stays enabled, and the dialog stays open.
    QVERIFY(d->Button3->isEnabled());
    QVERIFY(!d->Button1->isEnabled());
    QVERIFY(!d->textBoxSecuritycode->isEnabled());
    QVERIFY(d->isVisible());
}

// QTEST_MAIN creates the application object the dialogs need and runs every test slot; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAccountDialogs)
#include "test_accountdialogs.moc"
