#pragma once

#include <QString>

// The rules every account dialog applies to what the user typed.

// True when the text holds one of "&", "+", "/", "#", "%", "=": the service
// protocol sends values unescaped in a query, where these would split or
// change it.
bool hasforbiddenletter(const QString &text);

// True when the whole address matches
//   ^([\w\.\-]+)@([\w\-]+)((\.(\w){2,3})+)$
// with \w meaning the ASCII letters, digits and underscore. The class is
// spelled out in the pattern, so the result does not hang on an engine's idea
// of a word character (QRegularExpression widens \w to all Unicode letters
// under UseUnicodePropertiesOption, std::regex follows the locale). Accented
// letters are refused: the digest and signature turn every non-ASCII
// character into "?". A four-letter top-level domain such as ".info" does not
// match; ".co.uk" does.
bool isemailaccount(const QString &text);

// Removes spaces and control characters (U+0000 to U+0020, U+007F to U+009F)
// from both ends, as the dialogs trim their boxes.
QString trimEntry(const QString &text);

// Length in characters (Unicode code points), as the length rules count.
qsizetype characterCount(const QString &text);
