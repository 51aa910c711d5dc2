#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The members of a JSON reply object, keyed by their names in lower case so
// that the records match them without regard to case.
using ReplyMembers = QHash<QString, QString>;

// Reply of the speech request.
class TGooglespeech
{
public:
    QString code;
    QString msg;
    QString audio; // the audio file in Base64

    static TGooglespeech frommembers(const ReplyMembers &m)
    {
        return {m.value(QStringLiteral("code")), m.value(QStringLiteral("msg")), m.value(QStringLiteral("audio"))};
    }
};

// Reply of sign-up (both phases) and sign-in.
class TGooglesignupFirst
{
public:
    QString code;
    QString msg;
    QString mytoken;

    static TGooglesignupFirst frommembers(const ReplyMembers &m)
    {
        return {m.value(QStringLiteral("code")), m.value(QStringLiteral("msg")), m.value(QStringLiteral("mytoken"))};
    }
};

// Reply of the password reset (both phases).
class TuserResetFirst
{
public:
    QString code;
    QString veritydatetime;
    QString msg;

    static TuserResetFirst frommembers(const ReplyMembers &m)
    {
        return {m.value(QStringLiteral("code")), m.value(QStringLiteral("veritydatetime")),
                m.value(QStringLiteral("msg"))};
    }
};

// What a reply text yields: the members of a JSON object; nothing at all for an
// empty text or the JSON literal null; a failure for anything else.
struct ReplyMembersReading
{
    bool failed = false;
    std::optional<ReplyMembers> members;
};

ReplyMembersReading readreplymembers(const QString &text);

template <typename Record> struct ReplyReading
{
    bool failed = false;          // the text is neither empty, nor null, nor a JSON object
    std::optional<Record> record; // present only for a JSON object
};

// Reads a reply text into one of the records above. Never throws.
template <typename Record> ReplyReading<Record> readreply(const QString &text)
{
    const ReplyMembersReading reading = readreplymembers(text);
    ReplyReading<Record> result;
    result.failed = reading.failed;
    if (reading.members)
        result.record = Record::frommembers(*reading.members);
    return result;
}
