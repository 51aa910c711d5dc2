#pragma once

// A started main window in a temporary home, with scripted prompts and shell.
// For widget tests only (needs voxtrellis_ui).

#include "app/tform1.h"
#include "support/testsupport.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>

#include <memory>

struct FormFixture
{
    std::unique_ptr<TempHome> home = std::make_unique<TempHome>();
    std::unique_ptr<ScriptedPrompter> prompter = std::make_unique<ScriptedPrompter>();
    std::unique_ptr<RecordingShell> shell = std::make_unique<RecordingShell>();
    std::unique_ptr<TForm1> form;

    // Creates the window, runs its start-up sequence and shows it (the editor
    // reports caret moves only while it paints).
    bool start()
    {
        form = std::make_unique<TForm1>();
        form->FormCreate();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    ~FormFixture()
    {
        form.reset();
        shell.reset();
        prompter.reset();
        home.reset();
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
