#pragma once

#include "app/platform.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>

// A prompter that records every message and answers from a script.
class ScriptedPrompter : public Prompter
{
public:
    ScriptedPrompter() { platform::setPrompter(this); }
    ~ScriptedPrompter() override { platform::setPrompter(nullptr); }

    QStringList messages;
    QStringList errors;
    QStringList questions;
    std::deque<Answer> answers;                      // Cancel when empty
    std::deque<FileChoice> saveChoices; // an empty path = dialog cancelled; none left = cancelled
    std::deque<FileChoice> openChoices;
    QStringList saveFilters;                         // filters of the last save dialog
    std::function<void(const QString &)> onMessage;  // runs after a message is recorded

    void showMessage(const QString &text) override;
    Answer ask(const QString &text) override;
    void showError(const QString &text) override;
    QString saveInitialPath;                         // initial path of the last save dialog
    std::optional<FileChoice> saveFileName(const QString &caption, const QStringList &filters,
                                           const QString &defaultSuffix, const QString &initialPath) override;
    std::optional<FileChoice> openFileName(const QString &caption, const QStringList &filters,
                                           const QString &defaultSuffix) override;
};

// A shell that records what it was asked to open.
class RecordingShell : public Shell
{
public:
    RecordingShell() { platform::setShell(this); }
    ~RecordingShell() override { platform::setShell(nullptr); }
    QStringList urls, files, shown;
    bool openUrl(const QString &url) override { urls << url; return true; }
    bool openFile(const QString &path) override { files << path; return true; }
    bool showInFileManager(const QString &path) override { shown << path; return true; }
};

// Points XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR at a fresh
// temporary folder for the life of the object, so a test never touches the
// user's own files.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData, m_oldConfig, m_oldRuntime;
};
