// Sign-in state in the main window against a real companion service: the
// sign-in dialog at start, automatic sign-in on the next start, sign-out, and
// what the menu, tool bar and account label offer.

#include "account/tformlogin.h"
#include "data/tclasssqllite.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonfunctions.h"
#include "support/formfixture.h"
#include "support/servicefixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

namespace {

const QString email = QStringLiteral("window@example.com");
const QString typed = QStringLiteral("windowpass");

bool offers(QWidget *where, QAction *action)
{
    return where->actions().contains(action) && action->isVisible();
}

} // namespace

class TestAccountWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> service;

private slots:
    void initTestCase()
    {
        service = std::make_unique<ServiceFixture>();
        QVERIFY2(service->start(), qPrintable(service->errorString() + service->output()));
        const QStringList seen = service->mailFiles();
        const QString digest = md5hex(typed);
        QCOMPARE(TmyHttpclass().SendSignUpdateFirst(QStringLiteral("SignFirst"), QStringLiteral("win"), email, digest),
                 QStringLiteral("10000"));
        QCOMPARE(TmyHttpclass().SendSignUpdateSecond(QStringLiteral("SignSecond"), email, digest,
                                                     service->newSecurityCode(seen, email)),
                 QStringLiteral("10000"));
    }
    void cleanupTestCase() { service.reset(); }

    void signInRememberedThenSignOut()
    {
        FormFixture f(service->baseUrl());
        QString prefilled = QStringLiteral("<unset>");

        // First start: nobody remembered, the dialog comes before the window.
        f.answerStartDialog = [&prefilled](QDialog *d) {
            auto *login = qobject_cast<TFormLogin *>(d);
            QVERIFY(login);
            prefilled = login->textBoxEmailAccount->text();
            login->textBoxEmailAccount->setText(email);
            login->textBoxPassword->setText(typed);
            login->CheckBox1->setChecked(true);
            login->Button1->click();
        };
        QVERIFY(f.start());
        QCOMPARE(f.modalsClosedAtStart, 1);
        QCOMPARE(prefilled, QString());
        QVERIFY(Unitcommon::isSignedIn());
        QCOMPARE(f.form->Labelemailaccount->text(), QStringLiteral("Account: ") + email);
        f.form->updateActions();
        QVERIFY(offers(f.form->Account1, f.form->actLogout) && !offers(f.form->Account1, f.form->actLogin));
        QVERIFY(offers(f.form->ToolBar2, f.form->actLogout) && !offers(f.form->ToolBar2, f.form->actLogin));
        QVERIFY(!f.form->BitBtn1->isVisible());

        // Remembered: only the digest, never the password as typed.
        QString flag, remembered, digest;
        TclassSqlLite().checkiflogin(flag, remembered, digest);
        QCOMPARE(flag, QStringLiteral("1"));
        QCOMPARE(remembered, email);
        QCOMPARE(digest, md5hex(typed));

        // A fresh start signs in without a dialog.
        f.form.reset();
        Unitcommon::loginstate.clear();
        f.answerStartDialog = nullptr;
        QVERIFY(f.start());
        QCOMPARE(f.modalsClosedAtStart, 0);
        QVERIFY(Unitcommon::isSignedIn());
        QCOMPARE(f.form->Labelemailaccount->text(), QStringLiteral("Account: ") + email);

        // Sign out: the address stays remembered, automatic sign-in is off.
        f.form->actLogout->trigger();
        QVERIFY(!Unitcommon::isSignedIn());
        QCOMPARE(Unitcommon::password, QString());
        QCOMPARE(f.form->Labelemailaccount->text(), QStringLiteral("You are not signed in!"));
        f.form->updateActions();
        QVERIFY(offers(f.form->Account1, f.form->actLogin) && !offers(f.form->Account1, f.form->actLogout));
        TclassSqlLite().checkiflogin(flag, remembered, digest);
        QCOMPARE(flag, QStringLiteral("2"));
        QCOMPARE(remembered, email);

        // The next start shows the dialog with the address filled in.
        f.form.reset();
        f.answerStartDialog = [&prefilled](QDialog *d) {
            prefilled = qobject_cast<TFormLogin *>(d)->textBoxEmailAccount->text();
            d->reject();
        };
        QVERIFY(f.start());
        QCOMPARE(f.modalsClosedAtStart, 1);
        QCOMPARE(prefilled, email);
        QVERIFY(!Unitcommon::isSignedIn());
    }

    void automaticSignInFailingFallsBackToTheDialog()
    {
        FormFixture f(service->baseUrl());
        TclassSqlLite().updateuserinfor(QStringLiteral("1"), email, md5hex(QStringLiteral("not the password")));
        QVERIFY(f.start());
        QCOMPARE(f.modalsClosedAtStart, 1);
        // No word on why. (A test program carries no version of its own, so
        // the start-up check may tell of a newer one.)
        const QStringList messages = f.prompter->messages.filter(QRegularExpression(QStringLiteral("^(?!There is a new version)")));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('/'))));
        QVERIFY(!Unitcommon::isSignedIn());
        QCOMPARE(Unitcommon::emailaccount, email);
    }
};

QTEST_MAIN(TestAccountWindow)
#include "test_accountwindow.moc"
