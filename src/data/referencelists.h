#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Readers of the three reference documents (version document, language list,
// voice list). Used when the template database is built and when the lists are
// refreshed from the web site, so both read the documents the same way.
namespace referencelists {

struct LanguageEntry {
    QString languagename;
    QString languagecode;
};

struct VoiceEntry {
    QString voicename;
    QString languagecode;
    QString sex;       // "Female" / "Male"
    QString voicetype; // third piece of the voice name, e.g. "Wavenet"
};

// Lines split at CR LF, LF or CR. A line break at the very end does not start
// another (empty) line; empty lines elsewhere are kept.
QStringList splitDocumentLines(const QString &text);

// "[key]:value" lines: every line split at ":", lines with fewer than two
// pieces ignored, key and value trimmed, further pieces dropped; a later line
// overrides an earlier one.
QMap<QString, QString> parseVersionDocument(const QString &text);

// "Name<TAB>code" lines; empty lines and lines without a tab are skipped.
QList<LanguageEntry> parseLanguageList(const QString &text);

// "name code SEX [more...]" lines split at single spaces; lines with fewer
// than three fields are skipped.
QList<VoiceEntry> parseVoiceList(const QString &text);

// "FEMALE" -> "Female": first character upper case, the rest lower case.
QString capitalizeSex(const QString &sex);

// The third piece of a voice name split at spaces and hyphens, or "".
QString voiceTypeOf(const QString &voicename);

} // namespace referencelists
