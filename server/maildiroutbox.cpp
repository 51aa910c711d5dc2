/*
 * Delivers messages into a Maildir. The constructor makes tmp, new and cur and limits the
 * directory to its owner. send writes each message under a unique name in tmp, then renames it
 * into new, and describe names the new directory.
 */
#include "maildiroutbox.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace voxservice {

MaildirOutbox::MaildirOutbox(std::filesystem::path dir)
    : m_dir(std::move(dir))
{
    // create_directories does not fail when a directory already exists, so the service can start
    // again over an existing outbox.
    for (const char *sub : {"tmp", "new", "cur"})
        std::filesystem::create_directories(m_dir / sub);
    // The messages hold security codes: only the service's user may read them.
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

bool MaildirOutbox::send(const MailMessage &message)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto sec = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(now).count() % 1000000;
    char host[256] = "localhost";
    gethostname(host, sizeof host - 1);
    for (char *p = host; *p; ++p)
        if (*p == '/' || *p == ':')
            *p = '_';
    // The name follows the Maildir pattern seconds.Mmicroseconds.Ppid.Rrandom.host. Slashes and
    // colons in the host were replaced because a slash would name a subdirectory and a colon
    // starts Maildir's flag suffix.
    const std::string name = std::to_string(sec) + ".M" + std::to_string(usec) + "P" + std::to_string(getpid()) + "R"
                             + std::to_string(randombytes_random()) + "." + host;

    const auto tmpFile = m_dir / "tmp" / name;
    {
        // A umask of 077 gives the file owner-only permissions from the moment it is created. The
        // old mask is put back at once.
        const mode_t old = umask(077);
        std::ofstream out(tmpFile, std::ios::binary);
        umask(old);
        if (!out)
            return false;
        out << message.render();
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmpFile, ec);
            return false;
        }
    }
    std::error_code ec;
    // tmp and new are in the same directory, so the rename moves the finished file atomically.
    std::filesystem::rename(tmpFile, m_dir / "new" / name, ec);
    if (ec) {
        std::filesystem::remove(tmpFile, ec);
        return false;
    }
    return true;
}

std::string MaildirOutbox::describe() const
{
    return "outbox " + (m_dir / "new").string();
}

} // namespace voxservice
