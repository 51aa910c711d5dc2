#pragma once

#include "mailer.h"

#include <filesystem>

namespace voxservice {

// Writes each message as a file of a Maildir: first into tmp/, then renamed
// into new/, so a reader never sees half a message.
class MaildirOutbox : public Mailer
{
public:
    explicit MaildirOutbox(std::filesystem::path dir);
    bool send(const MailMessage &message) override;
    std::string describe() const override;
    const std::filesystem::path &dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

} // namespace voxservice
