/*
 * Holds the text rules the account checks share: a forbidden-character test, an address pattern,
 * trimming of control characters and a count of characters rather than UTF-16 units.
 */
#include "account/accountrules.h"

#include <QRegularExpression>

namespace {

bool isTrimmed(QChar c)
{
    const char16_t u = c.unicode();
    // Space and everything below it, DEL and the C1 range up to U+009F; U+00A0 and later spaces
    // are kept.
    return u <= 0x20 || (u >= 0x7f && u <= 0x9f);
}

} // namespace

bool hasforbiddenletter(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
        case u'+':
        case u'/':
        case u'#':
        case u'%':
        case u'=':
            return true;
        default:
            break;
        }
    }
    return false;
}

bool isemailaccount(const QString &text)
{
    // The address pattern with \w written as the class it stands for here.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([A-Za-z0-9_\.\-]+)@([A-Za-z0-9_\-]+)((\.([A-Za-z0-9_]){2,3})+)$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    // "$" also matches before a final line feed; the whole text must match.
    return m.hasMatch() && m.capturedLength(0) == text.size();
}

QString trimEntry(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

qsizetype characterCount(const QString &text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A well-formed surrogate pair counts once; a lone surrogate counts as one character by
        // itself.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}
