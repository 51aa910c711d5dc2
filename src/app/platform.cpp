/*
 * Holds the process-wide Prompter, Shell and Clock behind platform::prompter(), shell() and
 * clock(), and starts each one at a built-in default. The default prompter shows nothing and
 * answers Cancel or no file, the default shell reports failure for every request, and the default
 * clock reads local system time. The setters swap in another object, and a null pointer restores
 * the default, so the getters never dereference null.
 */
#include "app/platform.h"

namespace {

class SilentPrompter final : public Prompter
{
public:
    void showMessage(const QString &) override { }
    Answer ask(const QString &) override { return Answer::Cancel; }
    void showError(const QString &) override { }
    std::optional<FileChoice> saveFileName(const QString &, const QStringList &, const QString &,
                                           const QString &) override
    {
        return std::nullopt;
    }
    std::optional<FileChoice> openFileName(const QString &, const QStringList &, const QString &) override
    {
        return std::nullopt;
    }
};

class NoShell final : public Shell
{
public:
    bool openUrl(const QString &) override { return false; }
    bool openFile(const QString &) override { return false; }
    bool showInFileManager(const QString &) override { return false; }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SilentPrompter silentPrompter;
NoShell noShell;
SystemClock systemClock;

// These hold borrowed pointers: whatever a setter installs must stay alive until it is replaced or
// the program stops using it.
Prompter *currentPrompter = &silentPrompter;
Shell *currentShell = &noShell;
const Clock *currentClock = &systemClock;

} // namespace

namespace platform {

Prompter &prompter() { return *currentPrompter; }
Shell &shell() { return *currentShell; }
const Clock &clock() { return *currentClock; }

void setPrompter(Prompter *p) { currentPrompter = p ? p : &silentPrompter; }
void setShell(Shell *s) { currentShell = s ? s : &noShell; }
void setClock(const Clock *c) { currentClock = c ? c : &systemClock; }

} // namespace platform
