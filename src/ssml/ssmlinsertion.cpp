/*
 * Holds the fixed table of element insertion templates and the pure text computations behind the
 * editor commands. These build the replacement for a selection, splice it into the UTF-8 text, and
 * map character indices to byte ranges for replacing an opening tag. templates() builds its list
 * once and hands out references into it, so the pointers from findTemplate stay valid. Editor
 * positions are byte offsets into the UTF-8 encoding and are clamped to its size before slicing.
 */
#include "ssml/ssmlinsertion.h"

#include "ssml/classpasexml.h"

#include <algorithm>

namespace ssmlinsertion {

QString audioSampleUrl()
{
    return QLatin1String(audioSampleHost) + QLatin1String(audioSamplePath);
}

namespace {

// Templates of the "SSML tags" category show their caption as hint; open is a QString because some
// opening tags are built at run time.
InsertionTemplate tag(const char *action, const char *caption, const QString &open, const char *content,
                      const char *close)
{
    return {QLatin1String(action),  QLatin1String(caption),        QStringLiteral("SSML tags"), true, open,
            QString::fromUtf8(content), QLatin1String(close)};
}

// Say-as kind templates share the category "Sayas", carry no hint, and always close with
// </say-as>.
InsertionTemplate sayas(const char *action, const char *caption, const char *open, const char *content)
{
    return {QLatin1String(action),      QLatin1String(caption),          QStringLiteral("Sayas"), false,
            QString::fromUtf8(open),    QString::fromUtf8(content),      QStringLiteral("</say-as>")};
}

QList<InsertionTemplate> buildTemplates()
{
    // The date and time opening tags are shared by the SSML-tags entries and the say-as kind
    // entries, so both insert identical tags.
    const char *date = R"(<say-as interpret-as="date" format="yyyymmdd" detail="1">)";
    const char *time = R"(<say-as interpret-as="time" format="hms12">)";
    return {
        tag("actspeak", "speak", QStringLiteral("<speak>"), "", "</speak>"),
        tag("actsayasdate", "say-as date", QString::fromUtf8(date), "1960-09-10", "</say-as>"),
        tag("actsayastime", "say-as time", QString::fromUtf8(time), "2:30pm", "</say-as>"),
        tag("actbreak", "break", QStringLiteral(R"(<break time="200ms"/>)"), "", ""),
        tag("actemphasis", "emphasis", QStringLiteral(R"(<emphasis level="moderate">)"),
            "This is an important announcement", "</emphasis>"),
        tag("actprosody", "prosody", QStringLiteral(R"(<prosody rate="slow" pitch="-2st">)"),
            "Can you hear me now?", "</prosody>"),
        tag("acts", "s", QStringLiteral("<s>"), "", "</s>"),
        tag("actp", "p", QStringLiteral("<p>"), "", "</p>"),
        tag("actaudio", "audio", QStringLiteral("<audio src=\"") + audioSampleUrl() + QStringLiteral("\">"), "",
            "</audio>"),
        tag("actsub", "sub", QStringLiteral(R"(<sub alias="World Wide Web Consortium">)"), "W3C", "</sub>"),
        tag("actpar", "par", QStringLiteral("<par>"), "", "</par>"),
        tag("actseq", "seq", QStringLiteral("<seq>"), "", "</seq>"),
        tag("actmedia", "media", QStringLiteral(R"(<media xml:id="question" begin="0.5s">)"), "", "</media>"),
        sayas("Actcardinal", "cardinal", R"(<say-as interpret-as="cardinal">)", "12345"),
        sayas("Actordinal", "ordinal", R"(<say-as interpret-as="ordinal">)", "1"),
        sayas("Actcharacters", "characters", R"(<say-as interpret-as="characters">)", "can"),
        sayas("Actfraction", "fraction", R"(<say-as interpret-as="fraction">)", "5+1/2"),
        sayas("Actexpletive", "expletive", R"(<say-as interpret-as="expletive">)", "censor this"),
        sayas("Actunit", "unit", R"(<say-as interpret-as="unit">)", "10"),
        sayas("Actverbatim", "verbatim", R"(<say-as interpret-as="verbatim">)", "abcdefg"),
        sayas("Actdate", "date", date, "1960-09-10"),
        sayas("Acttime", "time", time, "2:30pm"),
        sayas("Acttelephone", "telephone", R"(<say-as interpret-as="telephone" format="1">)", "781) 771-7777"),
    };
}

} // namespace

const QList<InsertionTemplate> &templates()
{
    // Initialised once on the first call and never changed afterwards.
    static const QList<InsertionTemplate> all = buildTemplates();
    return all;
}

const InsertionTemplate *findTemplate(const QString &actionName)
{
    for (const InsertionTemplate &t : templates()) {
        // Exact, case-sensitive match: "actEmphasis" finds nothing and yields nullptr.
        if (t.actionName == actionName)
            return &t;
    }
    return nullptr;
}

QStringList sayasKindActions()
{
    return {QStringLiteral("Actcardinal"),   QStringLiteral("Actordinal"), QStringLiteral("Actcharacters"),
            QStringLiteral("Actfraction"),   QStringLiteral("Actexpletive"), QStringLiteral("Actunit"),
            QStringLiteral("Actverbatim"),   QStringLiteral("Actdate"),    QStringLiteral("Acttime"),
            QStringLiteral("Acttelephone")};
}

QStringList toolbarActions()
{
    // actsayas has no template; it stands for the drop-down of say-as kinds, so findTemplate
    // returns nullptr for it.
    return {QStringLiteral("actspeak"), QStringLiteral("actsayas"),    QStringLiteral("actsayasdate"),
            QStringLiteral("actsayastime"), QStringLiteral("actbreak"), QStringLiteral("actemphasis"),
            QStringLiteral("actprosody"), QStringLiteral("acts"),       QStringLiteral("actp"),
            QStringLiteral("actaudio"),   QStringLiteral("actsub"),     QStringLiteral("actpar"),
            QStringLiteral("actseq"),     QStringLiteral("actmedia")};
}

QStringList menuActions()
{
    QStringList menu = toolbarActions();
    // Dropping par leaves seq directly after sub; every other entry keeps its toolbar order.
    menu.removeAll(QStringLiteral("actpar"));
    return menu;
}

TagInsertion insertssmltag(const QString &elementUnderCaret, const QString &selectedText, const QString &openingTag,
                           const QString &defaultContent, const QString &closingTag)
{
    TagInsertion r;
    // Any element under the caret refuses the insertion, whatever the selection; the replacement
    // stays empty.
    if (!elementUnderCaret.isEmpty()) {
        r.refused = true;
        return r;
    }
    // Default content applies only when nothing is selected; a selection is always wrapped as it
    // is. Example: an empty selection with the emphasis template gives <emphasis
    // level="moderate">This is an important announcement</emphasis>.
    const QString &content = selectedText.isEmpty() && !defaultContent.isEmpty() ? defaultContent : selectedText;
    r.replacement = openingTag + content + closingTag;
    return r;
}

TagInsertion insertssmltag(const QString &elementUnderCaret, const QString &selectedText,
                           const InsertionTemplate &t)
{
    return insertssmltag(elementUnderCaret, selectedText, t.openingTag, t.defaultContent, t.closingTag);
}

QString selectedText(QByteArrayView utf8, int anchor, int caret)
{
    // Anchor and caret may come in either order or lie outside the text; min/max orders them and
    // clamp keeps the slice in bounds. E.g. anchor 10 and caret 4 on 8 bytes slice 4..8.
    const qsizetype from = std::clamp<qsizetype>(std::min(anchor, caret), 0, utf8.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(anchor, caret), 0, utf8.size());
    return QString::fromUtf8(utf8.sliced(from, to - from));
}

EditedText applyInsertion(const QString &text, int anchor, int caret, const QString &elementUnderCaret,
                          const InsertionTemplate &t)
{
    const QByteArray utf8 = text.toUtf8();
    EditedText r;
    const TagInsertion ins = insertssmltag(elementUnderCaret, selectedText(utf8, anchor, caret), t);
    if (ins.refused) {
        r.refused = true;
        // On refusal the text and caret come back unchanged.
        r.text = text;
        r.caret = caret;
        return r;
    }
    // Recomputes the same clamped range selectedText used, so the bytes replaced are exactly the
    // ones that were wrapped.
    const qsizetype from = std::clamp<qsizetype>(std::min(anchor, caret), 0, utf8.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(anchor, caret), 0, utf8.size());
    const QByteArray inserted = ins.replacement.toUtf8();
    QByteArray out = utf8.left(from) + inserted + utf8.mid(to);
    r.text = QString::fromUtf8(out);
    // The caret lands after the inserted bytes: from 4 with a 20-byte replacement gives caret 24,
    // a byte offset like the input.
    r.caret = static_cast<int>(from + inserted.size());
    return r;
}

ByteRange elementtagrange(QByteArrayView utf8, int elementstart, int elementend)
{
    // Character indices become byte offsets, so tags after multi-byte characters are still cut at
    // the right place.
    return {charindextoutf8pos(utf8, elementstart), charindextoutf8pos(utf8, elementend)};
}

QString replaceelementtag(const QString &text, int elementstart, int elementend, const QString &newContent)
{
    const QByteArray utf8 = text.toUtf8();
    const ByteRange range = elementtagrange(utf8, elementstart, elementend);
    // Keeps everything outside the range and puts newContent in between.
    return QString::fromUtf8(utf8.left(range.start) + newContent.toUtf8() + utf8.mid(range.end));
}

} // namespace ssmlinsertion
