// The account dialogs and the sign-in state against the real companion
// service on 127.0.0.1, with a real database file in a temporary home.

#include "account/accountsession.h"
#include "account/tforgetpassword.h"
#include "account/tformlogin.h"
#include "account/tformsignup.h"
#include "app/appsettings.h"
#include "app/unitcommon.h"
#include "data/cipherdatabase.h"
#include "data/tclasssqllite.h"
#include "data/tdatamodule1.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonfunctions.h"
#include "support/servicefixture.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

// The one prompt the sign-in dialog gives for a wrong password, an unknown address and an
// unreachable service alike. The tests compare the whole prompt list against it, so an extra or a
// different prompt fails them.
const QString wrongSignIn =
    QStringLiteral("The email account or password is incorrect! if you have no account, please sign up!");

// The remembered sign-in as it stands in the file, read apart from the code
// under test.
QStringList userinfoRow(const QString &path)
{
    QStringList row;
    // Opens the file with the default settings' passphrase, which init installs before each test.
    // A failed open returns a one-entry list that can never equal an expected three-value row.
    sqlite3 *db = cipherdatabase::openWithPassphrase(path, AppSettings::defaults().databasePassword);
    if (!db)
        return {QStringLiteral("<no open>")};
    sqlite3_stmt *stmt = nullptr;
    // Only the first row is read. If the prepare fails or the table has no row, the list stays
    // empty, so a later value(1) gives an empty string.
    if (sqlite3_prepare_v2(db, "select ifautologin, emailaccount, password from userinfo", -1, &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        // Columns come back in the order of the select: flag, address, stored password.
        for (int i = 0; i < 3; ++i)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
    }
    // SQLite treats finalizing a null statement as a no-op, so this runs even when the prepare
    // failed.
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return row;
}

// Takes either code dialog through their shared base and writes the four phase-one fields as
// given, spaces included, so tests can check what the dialog trims.
void fill(SecurityCodeDialog &d, const QString &user, const QString &email, const QString &password,
          const QString &confirmation)
{
    d.textBoxUsername->setText(user);
    d.textBoxEmailAccount->setText(email);
    d.textBoxPassword->setText(password);
    d.textBoxConformPassword->setText(confirmation);
}

// True only once the dialog is in phase two: the request button and all four value fields are
// disabled, and the code box and the confirm button are enabled.
bool valuesLocked(const SecurityCodeDialog &d)
{
    return !d.Button3->isEnabled() && !d.textBoxUsername->isEnabled() && !d.textBoxEmailAccount->isEnabled()
           && !d.textBoxPassword->isEnabled() && !d.textBoxConformPassword->isEnabled()
           && d.textBoxSecuritycode->isEnabled() && d.Button1->isEnabled();
}

} // namespace

// Each test function gets a fresh temporary home, database, prompter and service from init, and
// cleanup tears them down, so no account or remembered row carries over.
class TestAccountService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void signUpThroughBothPhases();
    void signInRemembersOnlyTheDigest();
    void rememberedSignInAndSignOut();
    void wrongPasswordAndServiceDownGiveOneMessage();
    void resetThroughBothPhasesThenSignInWithTheNewPassword();
    void codeDialogsReportANetworkFailure();

private:
    // Creates an account straight through the service client.
    bool createAccount(const QString &user, const QString &email, const QString &password);
    // The database under the temporary data home, read back by userinfoRow to see what sign-in
    // stored.
    QString dbPath() const { return home->dataHome() + QStringLiteral("/tolmere/tolmereTexttoSpeechone.db"); }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<TDataModule1> dataModule;
    std::unique_ptr<ServiceFixture> service;
};

// Order matters. The settings are installed first, then the temporary home, so the data module
// creates its file inside that home. The global DataModule1 is set before DataModuleCreate. The
// shared Unitcommon values live for the whole process and are cleared here so one test's sign-in
// cannot leak into the next. If the service fails to start, the test function stops and cleanup
// prints its output.
void TestAccountService::init()
{
    setAppSettings(AppSettings::defaults());
    home = std::make_unique<TempHome>();
    prompter = std::make_unique<ScriptedPrompter>();
    dataModule = std::make_unique<TDataModule1>();
    DataModule1 = dataModule.get();
    dataModule->DataModuleCreate();
    Unitcommon::loginstate.clear();
    Unitcommon::emailaccount.clear();
    Unitcommon::password.clear();
    Unitcommon::mytoken.clear();
    service = std::make_unique<ServiceFixture>();
    QVERIFY2(service->start(), qPrintable(service->errorString()));
}

void TestAccountService::cleanup()
{
    // The service's output is printed only for a failed test, to keep passing runs quiet.
    if (QTest::currentTestFailed() && service)
        qWarning("service output:\n%s", qPrintable(service->output()));
    // The service stops first. The global pointer is cleared before the data module is destroyed,
    // so nothing reaches a freed module. The home goes last, so the temporary folder outlives
    // everything that used it.
    service.reset();
    DataModule1 = nullptr;
    dataModule.reset();
    prompter.reset();
    home.reset();
}

// Makes an account through both phases without any dialog. The mail files are listed before the
// first request so newSecurityCode can tell the new mail from older ones. The password travels as
// its md5hex digest, the same form the sign-in tests later compare against.
bool TestAccountService::createAccount(const QString &user, const QString &email, const QString &password)
{
    const QStringList seen = service->mailFiles();
    if (TmyHttpclass().SendSignUpdateFirst(QStringLiteral("SignFirst"), user, email, md5hex(password))
        != QLatin1String("10000"))
        return false;
    // An empty code means no new mail for this address was found, and the method returns false
    // without a second request.
    const QString code = service->newSecurityCode(seen, email);
    return !code.isEmpty()
           && TmyHttpclass().SendSignUpdateSecond(QStringLiteral("SignSecond"), email, md5hex(password), code)
                  == QLatin1String("10000");
}

void TestAccountService::signUpThroughBothPhases()
{
    const QString email = QStringLiteral("mary.jones@example.co.uk");
    TFormSignup d;
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The name, address and password get surrounding blanks while the confirmation does not. Phase
    // one still succeeds, which shows the values are trimmed before they are compared.
    fill(d, QStringLiteral(" Mary Jones "), QStringLiteral(" ") + email, QStringLiteral(" secret1 "),
         QStringLiteral("secret1"));
    // Listed before the click, so the mail this request sends is the only new one.
    const QStringList seen = service->mailFiles();
    QTest::mouseClick(d.Button3, Qt::LeftButton);

    // Compares the whole list, so exactly one prompt may appear.
    QCOMPARE(prompter->messages,
             QStringList{QStringLiteral("An email from tolmere has sent the security code to your email. \r\n"
                                        "Please check your email from tolmere to get the security code!")});
    QVERIFY(valuesLocked(d));
    // QTRY_VERIFY polls, because the focus change may not have landed by the time the click
    // returns.
    QTRY_VERIFY(d.textBoxSecuritycode->hasFocus());
    // The trimmed values are written back into the boxes.
    QCOMPARE(d.textBoxUsername->text(), QStringLiteral("Mary Jones"));
    QCOMPARE(d.textBoxEmailAccount->text(), email);
    QCOMPARE(d.textBoxPassword->text(), QStringLiteral("secret1"));
    const QString code = service->newSecurityCode(seen, email);
    QVERIFY2(!code.isEmpty(), "no security code in the outbox");

    // A blank code is refused here; a wrong one goes to the service.
    prompter->messages.clear();
    // A code made only of blanks is refused with a prompt, and the box is cleared.
    d.textBoxSecuritycode->setText(QStringLiteral("   "));
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages.size(), 1);
    QVERIFY(prompter->messages[0].startsWith(QStringLiteral("Please input Security code!\r\n")));
    QCOMPARE(d.textBoxSecuritycode->text(), QString());

    // Picks a one-letter code that differs from the real one. If the real code were "x", "y" is
    // used instead.
    const QString wrong = code == QLatin1String("x") ? QStringLiteral("y") : QStringLiteral("x");
    d.textBoxSecuritycode->setText(wrong);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages.last(), QStringLiteral("Verity code is incorrect, please check the verity is correct!"));
    // After a wrong code the dialog stays open and stays in phase two, so the user can try again.
    QVERIFY(d.isVisible());
    QVERIFY(valuesLocked(d));

    // The real code is accepted with blanks around it.
    d.textBoxSecuritycode->setText(QStringLiteral(" ") + code + QStringLiteral(" "));
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages.last(),
             QStringLiteral("Welcome to use tolmere service, please sign in with your email account!"));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The dialog changes no shared value.
    QVERIFY(Unitcommon::loginstate.isEmpty());
    QVERIFY(Unitcommon::emailaccount.isEmpty());

    // The account exists with the trimmed password, and the address is taken.
    QVERIFY(accountsession::signIn(email, md5hex(QStringLiteral("secret1"))));
    // A second sign-up for the same address is refused in phase one and stays there: the request
    // button is enabled and the confirm button is not.
    TFormSignup again;
    again.show();
    fill(again, QStringLiteral("Somebody"), email, QStringLiteral("another1"), QStringLiteral("another1"));
    QTest::mouseClick(again.Button3, Qt::LeftButton);
    QCOMPARE(prompter->messages.last(),
             QStringLiteral("Your email account has been used, please use another email account!"));
    QVERIFY(again.Button3->isEnabled());
    QVERIFY(!again.Button1->isEnabled());
}

// Checks that a sign-in with "remember" checked stores flag "1", the address and only the digest,
// never the typed text.
void TestAccountService::signInRemembersOnlyTheDigest()
{
    const QString email = QStringLiteral("remember@example.com");
    const QString typed = QStringLiteral("pa55word");
    QVERIFY(createAccount(QStringLiteral("Rem"), email, typed));

    TFormLogin d;
    d.show();
    d.textBoxEmailAccount->setText(email);
    // A leading space is trimmed before the digest is made.
    d.textBoxPassword->setText(QStringLiteral(" ") + typed);
    d.CheckBox1->setChecked(true);
    QTest::mouseClick(d.Button1, Qt::LeftButton);

    // No prompt may appear. If one does, the failure message shows all of them joined.
    QVERIFY2(prompter->messages.isEmpty(), qPrintable(prompter->messages.join(QLatin1Char('|'))));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(Unitcommon::loginstate, QStringLiteral("h#login"));
    QCOMPARE(Unitcommon::emailaccount, email);
    QCOMPARE(Unitcommon::password, md5hex(typed));
    // The token is whatever the service returned; the test checks only that one was set.
    QVERIFY(!Unitcommon::mytoken.isEmpty());

    const QStringList row = userinfoRow(dbPath());
    QCOMPARE(row, (QStringList{QStringLiteral("1"), email, md5hex(typed)}));
    // No stored value may contain the typed password, not even as part of a longer string.
    for (const QString &value : row)
        QVERIFY(!value.contains(typed));

    // Without the check box the next start does not sign in by itself.
    Unitcommon::loginstate.clear();
    TFormLogin d2;
    d2.show();
    d2.textBoxPassword->setText(typed);
    // The second dialog opens with the remembered address already filled in.
    QCOMPARE(d2.textBoxEmailAccount->text(), email);
    QTest::mouseClick(d2.Button1, Qt::LeftButton);
    QVERIFY(!d2.isVisible());
    // Signing in without the check box keeps the address and digest but stores flag "2".
    QCOMPARE(userinfoRow(dbPath()), (QStringList{QStringLiteral("2"), email, md5hex(typed)}));
}

void TestAccountService::rememberedSignInAndSignOut()
{
    const QString email = QStringLiteral("auto@example.org");
    const QString digest = md5hex(QStringLiteral("autopass"));
    QVERIFY(createAccount(QStringLiteral("Auto"), email, QStringLiteral("autopass")));
    // Writes the remembered row directly, the same way a checked sign-in would have left it. The
    // call is expected to return 1.
    QCOMPARE(TclassSqlLite().updateuserinfor(QStringLiteral("1"), email, digest), 1);

    // A start: what the remembered row holds signs in without a dialog.
    QString flag, rememberedEmail, rememberedDigest;
    // Returns 1 and fills the three out-values from the stored row.
    QCOMPARE(TclassSqlLite().checkiflogin(flag, rememberedEmail, rememberedDigest), 1);
    // Flag "1" together with a digest the service accepts signs in without any dialog.
    QVERIFY(accountsession::signInWithRemembered(flag, rememberedEmail, rememberedDigest));
    QCOMPARE(Unitcommon::loginstate, QStringLiteral("h#login"));
    QCOMPARE(Unitcommon::emailaccount, email);
    QCOMPARE(Unitcommon::password, digest);
    const QString token = Unitcommon::mytoken;
    QVERIFY(!token.isEmpty());
    QCOMPARE(userinfoRow(dbPath()), (QStringList{QStringLiteral("1"), email, digest}));

    // Sign-out clears the state and the password but keeps the address and the token. In the file,
    // the flag drops to "2" while the address and digest stay.
    accountsession::signOut();
    QVERIFY(Unitcommon::loginstate.isEmpty());
    QVERIFY(Unitcommon::password.isEmpty());
    QCOMPARE(Unitcommon::emailaccount, email);
    QCOMPARE(Unitcommon::mytoken, token);
    QCOMPARE(userinfoRow(dbPath()), (QStringList{QStringLiteral("2"), email, digest}));

    // The next start: no automatic sign-in, but the address is known for the dialog.
    Unitcommon::emailaccount.clear();
    QCOMPARE(TclassSqlLite().checkiflogin(flag, rememberedEmail, rememberedDigest), 1);
    // With flag "2" there is no automatic sign-in, but the address is filled back in, and a new
    // sign-in dialog shows it.
    QVERIFY(!accountsession::signInWithRemembered(flag, rememberedEmail, rememberedDigest));
    QVERIFY(Unitcommon::loginstate.isEmpty());
    QCOMPARE(Unitcommon::emailaccount, email);
    TFormLogin d;
    QCOMPARE(d.textBoxEmailAccount->text(), email);

    // A remembered digest the service refuses, or a missing value, falls back too.
    QVERIFY(!accountsession::signInWithRemembered(QStringLiteral("1"), email, md5hex(QStringLiteral("other1"))));
    QVERIFY(!accountsession::signInWithRemembered(QStringLiteral("1"), email, QString()));
    QVERIFY(Unitcommon::loginstate.isEmpty());
    QVERIFY(prompter->messages.isEmpty());
}

void TestAccountService::wrongPasswordAndServiceDownGiveOneMessage()
{
    const QString email = QStringLiteral("wrong@example.net");
    QVERIFY(createAccount(QStringLiteral("Wrong"), email, QStringLiteral("right-one")));

    TFormLogin d;
    d.show();
    // Three attempts that must look the same to the user: a wrong password, an unknown address,
    // and the right password with the service stopped. The stop comes last because the service
    // stays down afterwards.
    const struct
    {
        QString email, password;
        bool stopService;
    } attempts[] = {{email, QStringLiteral("wrong-one"), false},
                    {QStringLiteral("nobody@example.net"), QStringLiteral("right-one"), false},
                    {email, QStringLiteral("right-one"), true}};
    for (const auto &a : attempts) {
        if (a.stopService)
            service->stop();
        // Cleared each round, so every attempt must give exactly one prompt of its own.
        prompter->messages.clear();
        d.textBoxEmailAccount->setText(a.email);
        d.textBoxPassword->setText(a.password);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        QCOMPARE(prompter->messages, QStringList{wrongSignIn});
        QVERIFY(d.isVisible());
        // A failed attempt leaves the typed address and password in the boxes.
        QCOMPARE(d.textBoxEmailAccount->text(), a.email);
        QCOMPARE(d.textBoxPassword->text(), a.password);
        QVERIFY(Unitcommon::loginstate.isEmpty());
        QVERIFY(Unitcommon::password.isEmpty());
    }
    // Nothing was remembered.
    QCOMPARE(userinfoRow(dbPath()).value(1), QString());
}

void TestAccountService::resetThroughBothPhasesThenSignInWithTheNewPassword()
{
    const QString email = QStringLiteral("reset_me@example.com");
    QVERIFY(createAccount(QStringLiteral("Resetter"), email, QStringLiteral("oldpass1")));

    TForgetPassword d;
    d.show();
    // The confirmation has a leading blank and still matches, because it is trimmed.
    fill(d, QStringLiteral("Resetter"), email, QStringLiteral("newpass1"), QStringLiteral(" newpass1"));
    const QStringList seen = service->mailFiles();
    QTest::mouseClick(d.Button3, Qt::LeftButton);
    QCOMPARE(prompter->messages,
             QStringList{QStringLiteral("An email from tolmere has send the security code to your email. \r\n"
                                        "Please check your email from tolmere to get the security code!")});
    QVERIFY(valuesLocked(d));
    const QString code = service->newSecurityCode(seen, email);
    // Reset codes are 32 characters long, which is what the length checks below rely on.
    QCOMPARE(code.size(), 32);

    // Lengths other than 32 are refused without a request.
    for (const QString &bad : {code.left(31), code + QStringLiteral("0")}) {
        prompter->messages.clear();
        d.textBoxSecuritycode->setText(bad);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        QCOMPARE(prompter->messages, QStringList{QStringLiteral("Please conform verity is correct!")});
    }
    // A wrong code of the right length reaches the service and fails there.
    QString wrong = code;
    // Changes only the first character, so the length stays 32 and the check has to happen at the
    // service.
    wrong[0] = wrong[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    d.textBoxSecuritycode->setText(wrong);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages.last(),
             QStringLiteral("Failed, please check your email account and Verity code is correct!"));
    QVERIFY(d.isVisible());

    // The right code, with blanks around it: sent trimmed, the box unchanged.
    const QString padded = QStringLiteral("  ") + code + QStringLiteral("\t");
    d.textBoxSecuritycode->setText(padded);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages.last(), QStringLiteral("your information has been reset. \r\nPlease sign in again!"));
    // The code is sent trimmed, but the box keeps the exact padded text that was typed.
    QCOMPARE(d.textBoxSecuritycode->text(), padded);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // A reset does not sign anyone in.
    QVERIFY(Unitcommon::loginstate.isEmpty());

    prompter->messages.clear();
    TFormLogin login;
    login.show();
    login.textBoxEmailAccount->setText(email);
    // The old password now fails with the usual message. The new one then signs in without adding
    // a prompt, so the list still holds only that one message.
    login.textBoxPassword->setText(QStringLiteral("oldpass1"));
    QTest::mouseClick(login.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages, QStringList{wrongSignIn});
    login.textBoxPassword->setText(QStringLiteral("newpass1"));
    QTest::mouseClick(login.Button1, Qt::LeftButton);
    QCOMPARE(prompter->messages.size(), 1);
    QVERIFY(!login.isVisible());
    QCOMPARE(Unitcommon::loginstate, QStringLiteral("h#login"));
    QCOMPARE(Unitcommon::password, md5hex(QStringLiteral("newpass1")));
}

// With the service down before either request, each dialog adds one network prompt, in click
// order: sign-up first, then reset.
void TestAccountService::codeDialogsReportANetworkFailure()
{
    service->stop();
    TFormSignup signup;
    signup.show();
    fill(signup, QStringLiteral("Net"), QStringLiteral("net@example.com"), QStringLiteral("netpass"),
         QStringLiteral("netpass"));
    QTest::mouseClick(signup.Button3, Qt::LeftButton);
    TForgetPassword reset;
    reset.show();
    fill(reset, QStringLiteral("Net"), QStringLiteral("net@example.com"), QStringLiteral("netpass"),
         QStringLiteral("netpass"));
    QTest::mouseClick(reset.Button3, Qt::LeftButton);
    QCOMPARE(prompter->messages,
             (QStringList{QStringLiteral("Please check your network!"), QStringLiteral("Please check your network!")}));
    // Both stay in phase one so the request can be repeated.
    QVERIFY(signup.Button3->isEnabled() && !signup.Button1->isEnabled() && signup.textBoxUsername->isEnabled());
    QVERIFY(reset.Button3->isEnabled() && !reset.Button1->isEnabled() && reset.textBoxUsername->isEnabled());
}

QTEST_MAIN(TestAccountService)
#include "test_accountservice.moc"
