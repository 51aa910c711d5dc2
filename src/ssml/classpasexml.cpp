/*
 * Reads SSML for the editor with libxml2 and converts between three position systems: character
 * indices (code points), UTF-16 units and UTF-8 bytes. findclassName scans the QString itself. The
 * attribute reader and both formatters feed UTF-8 to a SaxRun subclass, which receives version-1
 * SAX events; FormatRun writes its output as the events arrive, keeping a stack of open elements
 * and a buffer of pending text. checkxmlerror instead builds a whole document and records its
 * first error through a per-thread pointer. Word-at-a-time tests check four UTF-16 units or eight
 * bytes at once, so plain stretches are skipped quickly.
 */
#include "ssml/classpasexml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Tried in this order; the comparison is case-sensitive.
constexpr const char16_t *elementNames[] = {u"say-as", u"speak", u"par",      u"media",   u"s",     u"p",
                                            u"sub",    u"emphasis", u"seq", u"prosody", u"audio", u"break"};

// Called before every read; std::call_once runs the one-time libxml2 setup once, even when several
// threads read at the same moment.
void initLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

inline std::uint64_t load64(const void *p)
{
    std::uint64_t w;
    // memcpy reads eight bytes at any alignment without breaking the aliasing rules. The bytes
    // keep machine order, and the lane tests do not depend on that order.
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Any 16-bit lane of w equal to zero.
inline bool anyZeroLane16(std::uint64_t t)
{
    // The result is nonzero exactly when some lane is zero. A borrow may flag a lane above the
    // zero one, but callers only need the yes or no.
    return ((t - 0x0001000100010001ull) & ~t & 0x8000800080008000ull) != 0;
}

// Four UTF-16 units, any of them a surrogate (0xD800..0xDFFF).
inline bool hasSurrogate4(const char16_t *p)
{
    // The mask keeps the top five bits of each unit. Every surrogate has 11011 there, so the
    // exclusive or leaves a zero lane exactly for a surrogate.
    return anyZeroLane16((load64(p) & 0xF800F800F800F800ull) ^ 0xD800D800D800D800ull);
}

// Four UTF-16 units, any of them "<" or ">": (c | 2) == '>' holds for exactly those two.
inline bool hasTagMark4(const char16_t *p)
{
    return anyZeroLane16((load64(p) | 0x0002000200020002ull) ^ 0x003E003E003E003Eull);
}

inline bool isTagMark(char16_t c) { return c == u'<' || c == u'>'; }

inline bool isPair(const char16_t *p, qsizetype i, qsizetype n)
{
    // True only for a high surrogate followed, inside the text, by a low one. A lone surrogate is
    // stepped over as one character.
    return QChar::isHighSurrogate(p[i]) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]);
}

// Code points in p[from, to).
qsizetype codePointsBetween(const char16_t *p, qsizetype from, qsizetype to)
{
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i) {
        // A low surrogate is skipped only when its high half also lies in the range, so a lone
        // surrogate counts as one. Example: from 0 to 4 over a, D83D, DE00, b gives 3.
        if (!(QChar::isLowSurrogate(p[i]) && i > from && QChar::isHighSurrogate(p[i - 1])))
            ++count;
    }
    return count;
}

// Space and every C0 control character count; DEL and non-ASCII spaces do not.
bool isTrimmable(QChar c) { return c.unicode() <= 0x20; }

// White space and control characters off both ends, as the formatters trim.
QString trimControl(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmable(s[b]))
        ++b;
    while (e > b && isTrimmable(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

std::string_view trimBytes(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    // Every byte of a UTF-8 multi-byte sequence is 0x80 or above, so trimming never splits a
    // character.
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    return s.substr(b, e - b);
}

// A null pointer from the reader becomes an empty view.
std::string_view sv(const xmlChar *s) { return s ? std::string_view(reinterpret_cast<const char *>(s)) : std::string_view(); }

QString errorText(const xmlError *err)
{
    // Used when the reader supplies no error or no message.
    if (!err || !err->message)
        return QStringLiteral("The document is not well-formed.");
    return QString::fromUtf8(err->message).trimmed();
}

// ---------------------------------------------------------------------------
// A SAX reading in the old (version 1) style: the attributes arrive in document
// order with their names as written, namespace declarations included, which is
// what the attribute list and the formatters must reproduce.

class SaxRun
{
public:
    virtual ~SaxRun() = default;
    // Each event handler does nothing unless a subclass overrides it.
    virtual void startElement(const xmlChar *, const xmlChar **) {}
    virtual void endElement(const xmlChar *) {}
    virtual void characters(const xmlChar *, int) {}
    virtual void comment(const xmlChar *) {}
    virtual void cdata(const xmlChar *, int) {}
    virtual void processingInstruction(const xmlChar *, const xmlChar *) {}

    // Reads the UTF-8 text; true when it is a well-formed document.
    bool run(const QByteArray &utf8);
    // Message of the first error of the latest run; run clears it when it starts.
    QString error;

protected:
    // Lets a subclass end a read early; does nothing when no read is in progress.
    void stop()
    {
        if (m_ctxt)
            xmlStopParser(m_ctxt);
    }

private:
    // Each callback's ctx is the userData that run sets to this object.
    static SaxRun *self(void *ctx) { return static_cast<SaxRun *>(ctx); }
    static void onError(void *ctx, const char *, ...);
    static void onWarning(void *, const char *, ...) {}

    // Set only while run is parsing, so onError and stop can reach the context.
    xmlParserCtxtPtr m_ctxt = nullptr;
    // Set by the first error, so later errors of the same read are ignored.
    bool m_failed = false;
};

void SaxRun::onError(void *ctx, const char *, ...)
{
    SaxRun *r = self(ctx);
    // Only the first error counts: its text comes from the context's last error, and stopping the
    // parser prevents further events.
    if (r->m_failed)
        return;
    r->m_failed = true;
    r->error = errorText(r->m_ctxt ? &r->m_ctxt->lastError : nullptr);
    xmlStopParser(r->m_ctxt);
}

bool SaxRun::run(const QByteArray &utf8)
{
    initLibxml();
    error.clear();
    m_failed = false;
    xmlSAXHandler h;
    // Zeroed so that every callback not set below is null and that event is skipped.
    std::memset(&h, 0, sizeof h);
    h.initialized = 1; // version 1: no namespace processing, attributes as written
    h.startElement = [](void *ctx, const xmlChar *name, const xmlChar **atts) {
        self(ctx)->startElement(name, atts);
    };
    h.endElement = [](void *ctx, const xmlChar *name) { self(ctx)->endElement(name); };
    h.characters = [](void *ctx, const xmlChar *ch, int len) { self(ctx)->characters(ch, len); };
    // White space the reader calls ignorable goes to the same text buffer as other characters, so
    // the formatters decide what to drop.
    h.ignorableWhitespace = h.characters;
    h.comment = [](void *ctx, const xmlChar *value) { self(ctx)->comment(value); };
    h.cdataBlock = [](void *ctx, const xmlChar *value, int len) { self(ctx)->cdata(value, len); };
    h.processingInstruction = [](void *ctx, const xmlChar *target, const xmlChar *data) {
        self(ctx)->processingInstruction(target, data);
    };
    h.warning = &SaxRun::onWarning;
    h.error = &SaxRun::onError;
    // Errors and fatal errors share one handler; warnings are dropped.
    h.fatalError = &SaxRun::onError;

    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(utf8.constData(), static_cast<int>(utf8.size()));
    if (!ctxt) {
        error = QStringLiteral("The XML reader could not be started.");
        return false;
    }
    // No network, no external DTD or entity, no entity substitution.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The callers always pass toUtf8 output, so the bytes are declared UTF-8.
    xmlSwitchEncoding(ctxt, XML_CHAR_ENCODING_UTF8);
    // The context's own handler is set aside and put back, with userData, before freeing:
    // xmlFreeParserCtxt frees ctxt->sax, and h lives on this stack frame.
    xmlSAXHandlerPtr saved = ctxt->sax;
    ctxt->sax = &h;
    ctxt->userData = this;
    m_ctxt = ctxt;
    xmlParseDocument(ctxt);
    const bool wellFormed = ctxt->wellFormed != 0;
    ctxt->sax = saved;
    ctxt->userData = ctxt;
    m_ctxt = nullptr;
    xmlFreeParserCtxt(ctxt);
    // The reader can mark the document malformed without calling an error handler; a generic
    // message covers that case.
    if (!wellFormed && !m_failed) {
        m_failed = true;
        error = QStringLiteral("The document is not well-formed.");
    }
    return !m_failed;
}

// Attribute values in version 1 style keep an ampersand as "&#38;" (libxml2
// leaves it for a second decoding pass); everything else is already decoded.
std::string attributeValue(const xmlChar *raw)
{
    // Example: "a&#38;b" becomes "a&b"; each match skips the five bytes of "&#38;".
    std::string v(sv(raw));
    std::size_t at = v.find("&#38;");
    if (at == std::string::npos)
        return v;
    std::string out;
    out.reserve(v.size());
    std::size_t from = 0;
    while (at != std::string::npos) {
        out.append(v, from, at - from);
        out += '&';
        from = at + 5;
        at = v.find("&#38;", from);
    }
    out.append(v, from, std::string::npos);
    return out;
}

class AttributeRun : public SaxRun
{
public:
    QStringList lines;
    bool seen = false;
    void startElement(const xmlChar *, const xmlChar **atts) override
    {
        // Only the first element is read. Its attributes arrive as name, value pairs, ending at a
        // null name.
        if (seen)
            return;
        seen = true;
        for (int i = 0; atts && atts[i]; i += 2) {
            lines << QString::fromUtf8(reinterpret_cast<const char *>(atts[i])) + QLatin1Char('=')
                         + QString::fromStdString(attributeValue(atts[i + 1]));
        }
    }
};

// Escapes a value for the double quotes the formatter puts around it, so an apostrophe stays as it
// is.
void appendEscapedAttribute(std::string &out, std::string_view v)
{
    for (char c : v) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        // The editor finds a tag's end at the first ">", so none may stand in a value.
        case '>': out += "&gt;"; break;
        // Kept as references so that reading the output back gives the same value.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void appendEscapedText(std::string &out, std::string_view v)
{
    // Escapes only "&", "<" and the ">" that ends "]]>"; any other ">" stays. Example: "a]]>b"
    // becomes "a]]&gt;b".
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>' && i >= 2 && v[i - 1] == ']' && v[i - 2] == ']')
            out += "&gt;"; // "]]>" may not stand in text
        else
            out += c;
    }
}

// The depth-first walk shared by Beautify and Minify, done while reading.
class FormatRun : public SaxRun
{
public:
    // beautify selects line-by-line text. rootIndent goes before every element except the first,
    // and step is added once per level. beautyxml passes CR LF plus its indent string as
    // rootIndent; Minify passes empty strings for both.
    FormatRun(bool beautify, std::string rootIndent, std::string step)
        : m_beautify(beautify)
        , m_rootIndent(std::move(rootIndent))
        , m_step(std::move(step))
    {
    }

    // The UTF-8 result, built while the reader runs.
    std::string out;

    void startElement(const xmlChar *name, const xmlChar **atts) override
    {
        // Pending text belongs before this tag, so it is written first.
        flushText();
        std::string indent;
        if (m_stack.empty()) {
            // After the root element has closed, nothing more is written.
            if (m_done)
                return;
            indent = m_rootIndent;
        } else {
            m_stack.back().hasChildren = true;
            indent = m_stack.back().indent + m_step;
        }
        // Only the very first tag of the output gets no indent, so the result never starts with a
        // line break.
        const bool root = m_stack.empty() && out.empty();
        if (!root)
            out += indent;
        out += '<';
        out += sv(name);
        for (int i = 0; atts && atts[i]; i += 2) {
            out += ' ';
            out += sv(atts[i]);
            out += "=\"";
            appendEscapedAttribute(out, attributeValue(atts[i + 1]));
            out += '"';
        }
        out += '>';
        // The frame keeps this tag's indent, so the closing tag lines up with it.
        m_stack.push_back({std::string(sv(name)), std::move(indent), false});
    }

    void endElement(const xmlChar *) override
    {
        if (m_stack.empty())
            return;
        flushText();
        Frame &f = m_stack.back();
        // An empty break or audio becomes "<break .../>". Any other empty element keeps a separate
        // closing tag; when beautifying, that tag goes on its own line, e.g. "<s>" then a line
        // break and "</s>".
        if (!f.hasChildren && (f.name == "break" || f.name == "audio")) {
            out.pop_back(); // the ">" of the opening tag, which is the last thing written
            out += "/>";
        } else {
            out += f.indent;
            out += "</";
            out += f.name;
            out += '>';
        }
        m_stack.pop_back();
        if (m_stack.empty())
            m_done = true;
    }

    void characters(const xmlChar *ch, int len) override
    {
        // Text outside the root is dropped. Text inside is gathered until the next markup, because
        // one text node may arrive in several calls.
        if (!m_stack.empty())
            m_text.append(reinterpret_cast<const char *>(ch), static_cast<std::size_t>(len));
    }

    void comment(const xmlChar *value) override
    {
        // Comments, CDATA and processing instructions before or after the root element are not
        // written.
        if (!openChild())
            return;
        out += "<!--";
        out += sv(value);
        out += "-->";
    }

    void cdata(const xmlChar *value, int len) override
    {
        if (!openChild())
            return;
        out += "<![CDATA[";
        // CDATA content is copied as it is, unescaped.
        out.append(reinterpret_cast<const char *>(value), static_cast<std::size_t>(len));
        out += "]]>";
    }

    void processingInstruction(const xmlChar *target, const xmlChar *data) override
    {
        if (!openChild())
            return;
        out += "<?";
        out += sv(target);
        if (data && *data) {
            out += ' ';
            out += sv(data);
        }
        out += "?>";
    }

private:
    // One open element: its name for the closing tag, its own indent, and whether anything other
    // than white space has been written inside it.
    struct Frame
    {
        std::string name;
        std::string indent;
        bool hasChildren;
    };

    // One step deeper than the innermost open element; needs a non-empty stack.
    std::string childIndent() const { return m_stack.back().indent + m_step; }

    // Starts a non-text child on its own line; false outside the root element.
    bool openChild()
    {
        flushText();
        if (m_stack.empty())
            return false;
        m_stack.back().hasChildren = true;
        out += childIndent();
        return true;
    }

    // One text node: the characters gathered since the last markup.
    void flushText()
    {
        if (m_text.empty())
            return;
        // Trimmed at both ends, so text written next to markup loses its surrounding white space.
        const std::string_view value = trimBytes(m_text);
        // A text node of white space alone is no child (the reader drops it).
        if (!value.empty() && !m_stack.empty()) {
            m_stack.back().hasChildren = true;
            const std::string indent = childIndent();
            // Beautifying puts each nonblank line of the text on its own line at the child indent,
            // trimmed. Minifying writes the text whole, line breaks inside it included.
            if (m_beautify) {
                std::size_t from = 0;
                // from steps past the end after the last piece. CR LF leaves an empty piece
                // between its two bytes, which is skipped: "a\r\nb" gives pieces "a", "" and "b".
                while (from <= value.size()) {
                    std::size_t cut = value.find_first_of("\r\n", from);
                    if (cut == std::string_view::npos)
                        cut = value.size();
                    const std::string_view piece = trimBytes(value.substr(from, cut - from));
                    if (!piece.empty()) {
                        out += indent;
                        appendEscapedText(out, piece);
                    }
                    from = cut + 1;
                }
            } else {
                out += indent;
                appendEscapedText(out, value);
            }
        }
        m_text.clear();
    }

    bool m_beautify;
    std::string m_rootIndent;
    std::string m_step;
    std::vector<Frame> m_stack;
    std::string m_text;
    bool m_done = false;
};

// ---------------------------------------------------------------------------
// The well-formedness check records the first error with its byte offset into
// the document, taken from the reader's own input position at that moment.

struct FirstError
{
    // Needed by onCheckError to read the input position.
    xmlParserCtxtPtr ctxt = nullptr;
    bool found = false;
    QString message;
    // Counted in bytes from the start of the document's UTF-8.
    long byteOffset = 0;
};

// onCheckError finds its record through this per-thread slot, which checkxmlerror fills for the
// length of one read.
thread_local FirstError *activeCheck = nullptr;

void onCheckError(void *, xmlErrorPtr err)
{
    FirstError *rec = activeCheck;
    // Warnings are skipped, and only the first error is kept.
    if (!rec || rec->found || !err || err->level < XML_ERR_ERROR)
        return;
    rec->found = true;
    rec->message = errorText(err);
    // The first input is the document itself, so the offset stays within it even while an entity
    // is being read. consumed counts bytes already dropped from the buffer; cur - base counts
    // those read within it.
    xmlParserInputPtr in = nullptr;
    if (rec->ctxt && rec->ctxt->inputNr > 0)
        in = rec->ctxt->inputTab[0];
    else if (rec->ctxt)
        in = rec->ctxt->input;
    if (in && in->cur && in->base)
        rec->byteOffset = in->consumed + (in->cur - in->base);
}

} // namespace

// ---------------------------------------------------------------------------

qsizetype charindextoutf16(QStringView text, qsizetype charindex)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype remaining = charindex;
    while (remaining > 0 && i < n) {
        // A 16-unit block with no surrogate holds 16 characters, so it is passed at once; each of
        // the four tests covers four units.
        if (remaining >= 16 && n - i >= 16 && !hasSurrogate4(p + i) && !hasSurrogate4(p + i + 4)
            && !hasSurrogate4(p + i + 8) && !hasSurrogate4(p + i + 12)) {
            i += 16;
            remaining -= 16;
            continue;
        }
        // A block with a surrogate: walk it one code point at a time.
        const qsizetype blockEnd = std::min(n, i + 16);
        while (remaining > 0 && i < blockEnd) {
            // A pair on a block's last unit can carry i one past blockEnd, which the outer loop
            // accepts. Example: "a😀b" with index 2 returns 3.
            i += isPair(p, i, n) ? 2 : 1;
            --remaining;
        }
    }
    return std::min(i, n);
}

int utf8postocharindex(QByteArrayView utf8, int bytepos)
{
    // 0 for a position of 0 or below or past the size. A position equal to the size gives the
    // total character count.
    if (bytepos <= 0 || bytepos > utf8.size())
        return 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = bytepos;
    qsizetype continuation = 0;
    qsizetype i = 0;
    // A continuation byte is 10xxxxxx: bit 7 set and bit 6 clear.
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t w = load64(p + i);
        // w << 1 moves bit 6 of each byte into bit 7, so the mask keeps bit 7 only where bit 6 is
        // clear: one bit per continuation byte. Example: "é" is C3 A9, and position 2 returns 2 -
        // 1 = 1.
        continuation += std::popcount(w & ~(w << 1) & 0x8080808080808080ull);
    }
    for (; i < n; ++i)
        continuation += (p[i] & 0xC0) == 0x80;
    return static_cast<int>(n - continuation);
}

int charindextoutf8pos(QByteArrayView utf8, int charindex)
{
    if (charindex <= 0)
        return 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    qsizetype starts = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        // Counts as starts the ASCII bytes and 0xC2 to 0xFD; continuation bytes and C0, C1, FE and
        // FF are not. Example: 61 C3 A9 62 with index 2 returns 3.
        if (b < 0x80 || (b >= 0xC2 && b <= 0xFD)) {
            if (starts == charindex)
                return static_cast<int>(i);
            ++starts;
        }
    }
    // An index at or past the last character gives the byte length.
    return static_cast<int>(n);
}

QString openingtagtext(const QString &Text, int elementstart, int elementend)
{
    // An elementstart below 1 or an end before the start gives an empty string.
    if (elementstart < 1 || elementend < elementstart)
        return {};
    // elementstart - 1 is the character just before the name. That is the "<" unless spaces or
    // line breaks stand between.
    const qsizetype from = charindextoutf16(Text, elementstart - 1);
    // The tag is short: walk from its start rather than from the text's start.
    const qsizetype to = from + charindextoutf16(QStringView(Text).mid(from), elementend - elementstart + 2);
    return Text.mid(from, to - from);
}

QString wrapinspeak(const QString &text, bool *wrapped)
{
    QString t = trimControl(text);
    // Example: "<speak xml:lang=...>" does not begin with exactly "<speak>", so it is wrapped as
    // well.
    const bool wrap = !t.startsWith(QLatin1String("<speak>"));
    if (wrapped)
        *wrapped = wrap;
    if (wrap)
        t = QLatin1String("<speak>") + t + QLatin1String("</speak>");
    return t;
}

QString classPaseXml::findclassName(const QString &Text, int currentPos, int &mystart, int &myend)
{
    // The caret is before the first character, so no tag can hold it.
    if (currentPos <= 0)
        return {};
    const char16_t *p = reinterpret_cast<const char16_t *>(Text.utf16());
    const qsizetype n = Text.size();
    const qsizetype caret = charindextoutf16(Text, currentPos);
    if (caret >= n) // at or past the end of the text
        return {};

    // Backwards from the character before the caret to the nearest "<" or ">".
    qsizetype k = caret - 1;
    while (k >= 0) {
        // When k >= 4, units k-3 through k are tested together, and all four are passed when none
        // is a tag mark.
        if (k >= 4 && !hasTagMark4(p + k - 3)) {
            k -= 4;
            continue;
        }
        if (isTagMark(p[k]))
            break;
        --k;
    }
    // The nearest mark must be "<"; a ">" means the caret lies after a tag, outside any.
    if (k < 0 || p[k] != u'<')
        return {};

    qsizetype s = k + 1;
    // Spaces, CR and LF after "<" are passed over; tabs are not.
    while (s < n && (p[s] == u' ' || p[s] == u'\r' || p[s] == u'\n'))
        ++s;

    const char16_t *matched = nullptr;
    qsizetype nameLength = 0;
    // Names are tried in list order, and the first that matches and is properly followed wins.
    for (const char16_t *name : elementNames) {
        const qsizetype len = static_cast<qsizetype>(std::char_traits<char16_t>::length(name));
        if (s + len >= n) // the name must be followed by something
            continue;
        if (std::char_traits<char16_t>::compare(p + s, name, static_cast<std::size_t>(len)) != 0)
            continue;
        const char16_t after = p[s + len];
        // Only a space, ">" or CR may follow the name, so "<break/>", or a name followed by a tab
        // or line feed, is not recognised.
        if (after == u' ' || after == u'>' || after == u'\r') {
            matched = name;
            nameLength = len;
            break;
        }
    }
    if (!matched)
        return {};

    qsizetype e = s;
    // The tag ends at the next "<" or ">". Only a ">" closes it, so "<s" followed by another tag
    // gives -1 and -1.
    while (e < n && !isTagMark(p[e]))
        ++e;
    if (e >= n || p[e] != u'>') {
        mystart = -1;
        myend = -1;
        return {};
    }

    // Back to character indices; s lies near the caret (after it when the caret
    // stands between "<" and the spaces before the name), e after s.
    const qsizetype startIndex =
        s <= caret ? currentPos - codePointsBetween(p, s, caret) : currentPos + codePointsBetween(p, caret, s);
    const qsizetype endIndex = startIndex + codePointsBetween(p, s, e);
    mystart = static_cast<int>(startIndex);
    myend = static_cast<int>(endIndex);
    // The members change only when an element is found.
    mmystart = mystart;
    mmyend = myend;
    return QString::fromUtf16(matched, nameLength);
}

int classPaseXml::getattibuteslistfromxml(const QString &xmltext, QStringList &attibutelist)
{
    // Cleared first, so a failure leaves the list empty.
    attibutelist.clear();
    QString tag = xmltext;
    // Each CR LF pair becomes one space; a lone CR or LF stays.
    tag.replace(QLatin1String("\r\n"), QLatin1String(" "));

    bool selfClosing = false;
    // Scans back from the character before the last, skipping spaces; the tag is self-closing when
    // the first other character is "/". Text shorter than three characters is never self-closing.
    for (qsizetype i = tag.size() - 2; i >= 1; --i) {
        if (tag[i] == u' ')
            continue;
        selfClosing = tag[i] == u'/';
        break;
    }
    // An opening tag on its own becomes a complete empty element.
    if (!selfClosing)
        tag.replace(QLatin1String(">"), QLatin1String("/>"));

    AttributeRun reader;
    // A read error, or text with no element, gives -1.
    if (!reader.run(tag.toUtf8()) || !reader.seen)
        return -1;
    attibutelist = reader.lines;
    return 1;
}

QString classPaseXml::checkxmlerror(const QString &Text, int &filepos)
{
    initLibxml();
    const QByteArray utf8 = Text.toUtf8();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        filepos = 0;
        return QStringLiteral("The XML reader could not be started.");
    }
    FirstError rec;
    rec.ctxt = ctxt;
    // The structured error handler takes the place of printing, so each error reaches
    // onCheckError.
    ctxt->sax->serror = &onCheckError;
    // The previous pointer is kept and put back, so a check begun inside another on the same
    // thread leaves the outer record in place.
    FirstError *outer = activeCheck;
    activeCheck = &rec;
    // The editor's text is UTF-8 whatever an XML declaration claims.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING
                                          | XML_PARSE_IGNORE_ENC);
    activeCheck = outer;
    // Well-formed only if a document was built, the context agrees and no error was recorded.
    const bool wellFormed = doc && ctxt->wellFormed && !rec.found;
    if (doc)
        xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    if (wellFormed)
        return {};
    if (!rec.found)
        rec.message = QStringLiteral("The document is not well-formed.");
    // Clamped into the document, then turned into a character index for the editor.
    const long offset = std::clamp<long>(rec.byteOffset, 0, utf8.size());
    filepos = utf8postocharindex(utf8, static_cast<int>(offset));
    return rec.message;
}

QString classPaseXml::beautyxml(const QString &Text, const QString &indentString, const QString &indentstatic,
                                QString *error)
{
    const QString wrapped = wrapinspeak(Text);
    // Example: indent string "" and step "  " turn "<speak><s>Hi</s></speak>" into "<speak>", "
    // <s>", "    Hi", "  </s>", "</speak>", joined by CR LF.
    FormatRun walk(true, "\r\n" + indentString.toStdString(), indentstatic.toStdString());
    if (!walk.run(wrapped.toUtf8())) {
        if (error)
            *error = walk.error;
        return {};
    }
    return QString::fromUtf8(walk.out);
}

QString classPaseXml::Minify(const QString &xml, QString *error)
{
    // Completely empty lines go; a line of spaces stays. Then every tab goes.
    const QString trimmed = trimControl(xml);
    QString joined;
    joined.reserve(trimmed.size() + 16);
    const QChar *p = trimmed.constData();
    const qsizetype n = trimmed.size();
    qsizetype from = 0;
    while (from < n) {
        qsizetype cut = from;
        while (cut < n && p[cut] != u'\r' && p[cut] != u'\n')
            ++cut;
        if (cut > from) {
            joined.append(p + from, cut - from);
            joined.append(QLatin1String("\r\n"));
        }
        // CR LF is one break, and a lone CR or LF also ends a line. Example: "a\r\n\r\nb" becomes
        // "a\r\nb\r\n".
        if (cut < n && p[cut] == u'\r' && cut + 1 < n && p[cut + 1] == u'\n')
            ++cut;
        from = cut + 1;
    }
    // Tabs go everywhere, inside text and attribute values as well.
    joined.remove(u'\t');

    // With no indent and no step, tags follow one another directly; the line breaks added above
    // are trimmed or dropped as white-space text.
    FormatRun walk(false, std::string(), std::string());
    if (!walk.run(wrapinspeak(joined).toUtf8())) {
        if (error)
            *error = walk.error;
        return {};
    }
    // Trimmed once more, so no white space remains at either end of the result.
    return QString::fromUtf8(trimBytes(walk.out));
}
