/*
 * Holds the say-as element's kind and detail as list indices and its format as text, reads them
 * from attribute rows and writes them as tag content. rowsFor decides from the kind whether format
 * and detail take part. fill, accept and tagContent all go by rowsFor, so a kind without rows
 * never reads, checks or writes a format.
 */
#include "ssml/dialogs/sayasattributes.h"

#include "ssml/dialogs/attributetext.h"

const QStringList &SayAsAttributes::kinds()
{
    static const QStringList list{QStringLiteral("cardinal"), QStringLiteral("ordinal"),   QStringLiteral("characters"),
                                  QStringLiteral("fraction"), QStringLiteral("expletive"), QStringLiteral("unit"),
                                  QStringLiteral("verbatim"), QStringLiteral("date"),      QStringLiteral("time"),
                                  QStringLiteral("telephone")};
    return list;
}

const QStringList &SayAsAttributes::details()
{
    static const QStringList list{QString(), QStringLiteral("1"), QStringLiteral("2")};
    return list;
}

SayAsAttributes::Rows SayAsAttributes::rowsFor(const QString &kind)
{
    // Date and time use both a format and a detail, telephone uses only a format, and every other
    // kind uses neither; the comparison is exact and case-sensitive.
    if (kind == QLatin1String("date") || kind == QLatin1String("time"))
        return Rows::FormatAndDetail;
    if (kind == QLatin1String("telephone"))
        return Rows::Format;
    return Rows::None;
}

QString SayAsAttributes::kind() const
{
    // -1 or any index out of range gives empty text, which rowsFor treats as a kind with no rows.
    return kindIndex >= 0 && kindIndex < kinds().size() ? kinds()[kindIndex] : QString();
}

QString SayAsAttributes::detail() const
{
    return detailIndex >= 0 && detailIndex < details().size() ? details()[detailIndex] : QString();
}

void SayAsAttributes::fill(const QStringList &rows)
{
    // The kind is matched regardless of case.
    kindIndex = attributetext::indexIgnoringCase(kinds(), attributetext::value(rows, QStringLiteral("interpret-as")));
    switch (rowsFor(kind())) {
    case Rows::FormatAndDetail:
        format = attributetext::value(rows, QStringLiteral("format"));
        // The detail is looked up by exact match, unlike the kind.
        detailIndex = details().indexOf(attributetext::value(rows, QStringLiteral("detail")));
        break;
    case Rows::Format:
        format = attributetext::value(rows, QStringLiteral("format"));
        break;
    case Rows::None:
        break;
    }
}

QString SayAsAttributes::accept()
{
    if (rowsFor(kind()) == Rows::None)
        return {};
    // The trimmed format is kept in the object, not only checked.
    format = format.trimmed();
    if (format.isEmpty())
        return QStringLiteral("Please setup the formate attribute!");
    return {};
}

QString SayAsAttributes::tagContent() const
{
    QString out = QStringLiteral("say-as");
    attributetext::append(out, QStringLiteral("interpret-as"), kind());
    const Rows rows = rowsFor(kind());
    if (rows != Rows::None)
        attributetext::append(out, QStringLiteral("format"), attributetext::escape(format.trimmed()));
    // Detail index 0 is the empty entry, so it writes no detail attribute.
    if (rows == Rows::FormatAndDetail && !detail().isEmpty())
        attributetext::append(out, QStringLiteral("detail"), detail());
    return out;
}
