// The About dialog: its texts, its fixed size, and the command that shows it
// modally and frees it.

#include "update/fileversion.h"
#include "update/taboutbox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Tests the About dialog through QTest, with the QApplication that QTEST_MAIN creates.
class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The display name is set before any box is built, because ProductName is compared against
        // it.
        QApplication::setApplicationDisplayName(QStringLiteral("Tolmere Voxtrellis"));
        m_program = qEnvironmentVariable("VOXTRELLIS_PROGRAM_BIN");
        QVERIFY(!m_program.isEmpty());
        // A program without a version would make the version label check below pass with an empty
        // suffix, so that case is ruled out first.
        QVERIFY(!getfileversion(m_program).isEmpty());
    }

    void showsTitleAndVersion()
    {
        TAboutBox box(m_program);
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QCOMPARE(box.objectName(), QStringLiteral("TAboutBox"));
        QCOMPARE(box.ProductName->text(), QStringLiteral("Tolmere Voxtrellis"));
        QCOMPARE(box.Version->text(), QStringLiteral("Version: ") + getfileversion(m_program));
        QVERIFY(!box.Comments->text().isEmpty());
        QVERIFY(!box.ProgramIcon->pixmap().isNull());
        QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
        QVERIFY(box.OKButton->isDefault());
        // findChild looks up objectName, so this checks that the widgets carry these names and not
        // only that they exist as members.
        for (const char *name : {"Panel1", "ProgramIcon", "ProductName", "Version", "Comments", "OKButton"})
            QVERIFY2(box.findChild<QWidget *>(QString::fromLatin1(name)), name);
        QVERIFY(box.Panel1->isAncestorOf(box.Version));
    }

    void versionAloneWhenTheFileHasNone()
    {
        TAboutBox box(QStringLiteral("/bin/true"));
        // /bin/true carries no version, so the label is the prefix alone.
        QCOMPARE(box.Version->text(), QStringLiteral("Version: "));
    }

    void hasAFixedSize()
    {
        TAboutBox box(m_program);
        box.show();
        // Waits for the window to be mapped, so the sizes compared are the ones actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.width() > 0);
        // Equal minimum and maximum sizes make the dialog impossible to resize.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(box.size(), box.minimumSize());
    }

    void theCommandShowsItModallyAndOkClosesIt()
    {
        const Run run = runCommand([](TAboutBox *box) { QTest::mouseClick(box->OKButton, Qt::LeftButton); });
        QVERIFY(run.found);
        QVERIFY(run.modal);
        QVERIFY(!run.forced);
        // Freed when the command returns.
        QVERIFY(run.box.isNull());
    }

    void enterPressesOk()
    {
        const Run run = runCommand([](TAboutBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        QVERIFY(run.found);
        QVERIFY(!run.forced);
    }

private:
    // found is true when a TAboutBox was the active modal widget, modal is its isModal(), and
    // forced is true when closeBoxes had to reject one. box is a QPointer, so it reads null once
    // the dialog is deleted.
    struct Run
    {
        bool found = false, modal = false, forced = false;
        QPointer<TAboutBox> box;
    };

    // Runs the About command; once its dialog is up, act on it. Should the
    // action leave the dialog open, a later call closes it so the test ends,
    // and says so.
    Run runCommand(const std::function<void(TAboutBox *)> &act)
    {
        Run run;
        // The zero timer fires from the first event loop that runs after this call, which is
        // expected to be the one inside execute() while the dialog is up.
        QTimer::singleShot(0, this, [&] {
            run.box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
            run.found = !run.box.isNull();
            if (!run.found) {
                // When no dialog is found, any visible one is rejected anyway so that execute()
                // can return and the test does not hang.
                closeBoxes(&run.forced);
                return;
            }
            run.modal = run.box->isModal();
            act(run.box);
            // Runs only while the dialog still exists.
            QTimer::singleShot(0, run.box.data(), [&] { closeBoxes(&run.forced); });
        });
        // Blocks until the dialog is closed. The lambdas capture run by reference, so run must
        // live until this point.
        TAboutBox::execute(m_program);
        return run;
    }

    static void closeBoxes(bool *forced)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<TAboutBox *>(w); box && box->isVisible()) {
                *forced = true;
                // reject() ends the dialog's modal loop, which lets execute() return.
                box->reject();
            }
        }
    }

    QString m_program;
};

QTEST_MAIN(TestAboutBox)
#include "test_aboutbox.moc"
