/*
 * Builds the lock path in the user's runtime folder, or in the temp folder when there is none, and
 * tries to take a QLockFile there without waiting.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = dir + QLatin1Char('/') + name + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by age: only a dead owner makes the lock free again.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // When QLockFile judges the existing lock stale, it is removed and one more attempt is made.
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}
