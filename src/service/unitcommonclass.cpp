#include "service/unitcommonclass.h"

#include <nlohmann/json.hpp>

ReplyMembersReading readreplymembers(const QString &text)
{
    if (text.isEmpty())
        return {};
    // ordered_json keeps document order, so of two members that differ only in
    // case the later one wins, as it would when filling the fields one by one.
    const auto json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (json.is_null())
        return {};
    if (!json.is_object())
        return {.failed = true, .members = std::nullopt}; // invalid JSON too: parse gives "discarded"

    ReplyMembers members;
    for (const auto &[name, value] : json.items()) {
        QString field;
        // The service sends strings. Anything else is taken in its JSON text
        // form (10000 -> "10000", true -> "true"); null leaves the field empty.
        if (value.is_string())
            field = QString::fromStdString(value.get<std::string>());
        else if (!value.is_null())
            field =
                QString::fromStdString(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        members.insert(QString::fromStdString(name).toLower(), field);
    }
    return {.failed = false, .members = std::move(members)};
}
