/*
 * Test doubles that record what the program asks of them. ScriptedPrompter logs messages, errors
 * and questions and takes its answers and file choices from front-popped queues. TempHome points
 * the XDG data, config and runtime variables at a temporary folder and restores their earlier
 * values when destroyed.
 */
#include "testsupport.h"

#include <QDir>

namespace {

// Takes the front choice off the queue; both an empty queue and an empty path mean cancelled, and
// an empty path still uses up its entry.
std::optional<FileChoice> take(std::deque<FileChoice> &choices)
{
    if (choices.empty())
        return std::nullopt;
    FileChoice c = choices.front();
    choices.pop_front();
    if (c.path.isEmpty())
        return std::nullopt;
    return c;
}

} // namespace

void ScriptedPrompter::showMessage(const QString &text)
{
    messages << text;
    if (onMessage)
        onMessage(text);
}

// Every question is recorded, even when no answers are left and Cancel is returned.
Answer ScriptedPrompter::ask(const QString &text)
{
    questions << text;
    if (answers.empty())
        return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedPrompter::showError(const QString &text)
{
    errors << text;
}

std::optional<FileChoice> ScriptedPrompter::saveFileName(const QString &, const QStringList &filters, const QString &,
                                                         const QString &initialPath)
{
    saveFilters = filters;
    saveInitialPath = initialPath;
    return take(saveChoices);
}

std::optional<FileChoice> ScriptedPrompter::openFileName(const QString &, const QStringList &, const QString &)
{
    return take(openChoices);
}

TempHome::TempHome()
    : m_oldData(qgetenv("XDG_DATA_HOME"))
    , m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    , m_oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
{
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    const QString runtime = m_dir.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // Qt expects the runtime directory to be accessible by its owner only (mode 0700).
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}

static void restore(const char *name, const QByteArray &value)
{
    // A null value means the variable was unset before, so it is unset again; a value that was set
    // but empty is put back as set.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

TempHome::~TempHome()
{
    restore("XDG_DATA_HOME", m_oldData);
    restore("XDG_CONFIG_HOME", m_oldConfig);
    restore("XDG_RUNTIME_DIR", m_oldRuntime);
}
