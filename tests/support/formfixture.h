#pragma once

// A started main window in a temporary home, with its own database, scripted
// prompts and shell. For widget tests only (needs voxtrellis_ui).

#include "app/appsettings.h"
#include "app/tform1.h"
#include "app/unitcommon.h"
#include "data/tdatamodule1.h"
#include "support/testsupport.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

#include <memory>

struct FormFixture
{
    std::unique_ptr<TempHome> home = std::make_unique<TempHome>();
    std::unique_ptr<ScriptedPrompter> prompter = std::make_unique<ScriptedPrompter>();
    std::unique_ptr<RecordingShell> shell = std::make_unique<RecordingShell>();
    std::unique_ptr<TDataModule1> dataModule;
    std::unique_ptr<TForm1> form;
    int modalsClosedAtStart = 0;
    // How a dialog that start-up opens is answered; cancelled when not set.
    std::function<void(QDialog *)> answerStartDialog;

    // Nothing listens on port 9: without a service of its own, a test's
    // window reaches none.
    explicit FormFixture(const QString &serviceBase = QStringLiteral("http://127.0.0.1:9/"))
    {
        AppSettings settings = AppSettings::defaults();
        settings.serviceBaseUrl = serviceBase;
        settings.documentsBaseUrl = serviceBase + QStringLiteral("datadocuments/");
        setAppSettings(settings);
        dataModule = std::make_unique<TDataModule1>();
        DataModule1 = dataModule.get();
        dataModule->DataModuleCreate();
    }

    // Creates the window, runs its start-up sequence and shows it (the editor
    // reports caret moves only while it paints). A dialog that start-up opens
    // (the sign-in dialog when nobody is remembered) is cancelled, or answered
    // by answerStartDialog.
    bool start()
    {
        modalsClosedAtStart = 0;
        form = std::make_unique<TForm1>();
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++modalsClosedAtStart;
                if (answerStartDialog)
                    answerStartDialog(dialog);
                else
                    dialog->reject();
            }
        });
        closer.start(10);
        form->FormCreate();
        closer.stop();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    ~FormFixture()
    {
        form.reset();
        DataModule1 = nullptr;
        dataModule.reset();
        shell.reset();
        prompter.reset();
        home.reset();
        Unitcommon::loginstate.clear();
        Unitcommon::emailaccount.clear();
        Unitcommon::password.clear();
        Unitcommon::mytoken.clear();
        setAppSettings(AppSettings::defaults());
    }

    QsciScintilla *editor() const { return form->Scintilla; }
    long sci(unsigned int msg, unsigned long w = 0, long l = 0) const { return form->Scintilla->SendScintilla(msg, w, l); }
    // Inserts text at the caret as typing would.
    void type(const QString &text) const
    {
        const QByteArray bytes = text.toUtf8();
        form->Scintilla->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()),
                                       bytes.constData());
    }
};
