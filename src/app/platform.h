#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The program's contact points with the person and the desktop: message boxes,
// file dialogs, the shell and the clock. The widgets library installs the real
// ones; tests install their own and answer the prompts.

enum class Answer { Yes, No, Cancel };

struct FileChoice {
    QString path;
    int filterIndex = 0; // 1-based, as the dialog's filter entries are numbered
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    // A plain box with an OK button and the application title as caption.
    virtual void showMessage(const QString &text) = 0;
    // Question icon, Yes / No / Cancel; closing the box counts as Cancel.
    virtual Answer ask(const QString &text) = 0;
    // The general error box: an error that escaped a command.
    virtual void showError(const QString &text) = 0;
    // filters: Qt style entries such as "MP3 files(*.mp3) (*.mp3)".
    // initialPath: the file name the dialog starts with (may be empty).
    virtual std::optional<FileChoice> saveFileName(const QString &caption, const QStringList &filters,
                                                   const QString &defaultSuffix, const QString &initialPath) = 0;
    virtual std::optional<FileChoice> openFileName(const QString &caption, const QStringList &filters,
                                                   const QString &defaultSuffix) = 0;
};

class Shell
{
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QString &url) = 0;        // the user's browser
    virtual bool openFile(const QString &path) = 0;      // the default program for the file type
    virtual bool showInFileManager(const QString &path) = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
};

namespace platform {
Prompter &prompter();
Shell &shell();
const Clock &clock();
// Not owned; pass nullptr to go back to the default. The defaults of the core
// library print nothing and answer Cancel; the widgets library installs real ones.
void setPrompter(Prompter *p);
void setShell(Shell *s);
void setClock(const Clock *c);
} // namespace platform
