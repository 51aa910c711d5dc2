#pragma once

#include "mailer.h"

namespace voxservice {

// Sends through an SMTP server with libcurl. With a user name the connection
// must be encrypted (smtps:// or STARTTLS), so the password never travels in clear.
class SmtpMailer : public Mailer
{
public:
    SmtpMailer(std::string url, std::string user, std::string password, std::string envelopeFrom);
    bool send(const MailMessage &message) override;
    std::string describe() const override;

private:
    std::string m_url;
    std::string m_user;
    std::string m_password;
    std::string m_envelopeFrom;
};

// The bare address inside "Name <addr>" or the text itself.
std::string bareAddress(const std::string &text);

} // namespace voxservice
