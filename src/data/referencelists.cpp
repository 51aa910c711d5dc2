/*
 * Turns the plain-text reference documents into maps and lists. Every parser first cuts the text
 * with splitDocumentLines, so CR LF, LF and CR endings and a final line break all behave the same
 * way. Each parser then splits every line at its own separator and skips lines with too few
 * pieces. Voice entries also get their sex text recased and their type taken from the voice name.
 */
#include "data/referencelists.h"

#include <QLocale>
#include <QRegularExpression>

namespace referencelists {

QStringList splitDocumentLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(breaks);
    // Example: "a\nb\n" splits into "a", "b", "" and the trailing empty piece is dropped. A text
    // of just "\n" splits into "", "" and ends up as one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QMap<QString, QString> parseVersionDocument(const QString &text)
{
    QMap<QString, QString> values;
    for (const QString &line : splitDocumentLines(text)) {
        // Splitting at every colon means "k:v:w" stores k -> v, and a value that itself contains a
        // colon is cut short at that colon.
        const QStringList pieces = line.split(QLatin1Char(':'));
        if (pieces.size() < 2)
            continue;
        values.insert(pieces.at(0).trimmed(), pieces.at(1).trimmed());
    }
    return values;
}

QList<LanguageEntry> parseLanguageList(const QString &text)
{
    QList<LanguageEntry> entries;
    for (const QString &raw : splitDocumentLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList pieces = line.split(QLatin1Char('\t'));
        if (pieces.size() < 2)
            continue;
        entries.append({pieces.at(0).trimmed(), pieces.at(1).trimmed()});
    }
    return entries;
}

QString capitalizeSex(const QString &sex)
{
    if (sex.isEmpty())
        return sex;
    // The first character may be a surrogate pair.
    const qsizetype firstLength = sex.at(0).isHighSurrogate() && sex.size() > 1 ? 2 : 1;
    const QLocale locale;
    // Case mapping follows the default QLocale. Example: "fEMALE" becomes "F" + "emale", which is
    // "Female".
    return locale.toUpper(sex.left(firstLength)) + locale.toLower(sex.mid(firstLength));
}

QString voiceTypeOf(const QString &voicename)
{
    static const QRegularExpression separators(QStringLiteral("[ -]"));
    const QStringList pieces = voicename.split(separators);
    // Example: "en-US-Wavenet-A" splits into en, US, Wavenet, A and gives "Wavenet". "en-US" has
    // only two pieces and gives "".
    return pieces.size() >= 3 ? pieces.at(2) : QString();
}

QList<VoiceEntry> parseVoiceList(const QString &text)
{
    QList<VoiceEntry> entries;
    for (const QString &raw : splitDocumentLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The split is at single spaces, so two spaces in a row produce an empty field and shift
        // the later fields. Fields after the third are ignored.
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() < 3)
            continue;
        entries.append({fields.at(0), fields.at(1), capitalizeSex(fields.at(2)), voiceTypeOf(fields.at(0))});
    }
    return entries;
}

} // namespace referencelists
