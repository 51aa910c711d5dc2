#pragma once

#include <QString>

#include <optional>

// Document files: UTF-8 without a byte-order mark, written exactly as the text
// stands. Writing goes through a temporary file beside the target, so a failure
// leaves the old file whole.
bool savetextfile(const QString &text, const QString &path);

// The whole file decoded as UTF-8; nothing when it cannot be read or is not
// valid UTF-8. A byte-order mark stays in the text.
std::optional<QString> loadtextfile(const QString &path);
