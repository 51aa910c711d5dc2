#pragma once

#include <string>

namespace voxservice {

// One plain-text message to one address.
struct MailMessage
{
    std::string from;
    std::string to;
    std::string subject;
    std::string body; // lines end with "\n"; converted to CR LF on the wire

    // The message in Internet format (headers, empty line, body), CR LF line ends.
    std::string render() const;
};

// Where the security codes go: SMTP or a local Maildir.
class Mailer
{
public:
    virtual ~Mailer() = default;
    // True when the message was handed on; never logs the body.
    virtual bool send(const MailMessage &message) = 0;
    // A short description for the start-up line ("outbox /path" or "smtp://...").
    virtual std::string describe() const = 0;
};

} // namespace voxservice
