// The SSML scanner: element under the caret, attributes of one tag, the
// well-formedness check and the byte/character conversions.
#include "ssml/classpasexml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Sentinel for start and end: a case that expects 99 proves findclassName left them unchanged.
constexpr int untouched = 99;

// The caret is a code point index. start is the index of the name's first character and end the
// index of the tag's '>'; the bounds are 99 when left untouched and -1 when the tag is unclosed.
struct FindCase
{
    const char *label;
    QString text;
    int caret;
    QString name;
    int start;
    int end;
};

void PrintTo(const FindCase &c, std::ostream *os) { *os << c.label; }

class FindClassName : public ::testing::TestWithParam<FindCase>
{
};

// On a match, mmystart and mmyend mirror the output bounds. With no match, a fresh parser keeps
// them at 0, even when the outputs are set to -1.
TEST_P(FindClassName, LocatesTheOpeningTagUnderTheCaret)
{
    const FindCase &c = GetParam();
    classPaseXml parser;
    int start = untouched, end = untouched;
    EXPECT_EQ(parser.findclassName(c.text, c.caret, start, end), c.name);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    if (!c.name.isEmpty()) {
        EXPECT_EQ(parser.mmystart, c.start);
        EXPECT_EQ(parser.mmyend, c.end);
    } else {
        EXPECT_EQ(parser.mmystart, 0);
        EXPECT_EQ(parser.mmyend, 0);
    }
}

// '<' is at 0, the name runs from 1 to 5 and '>' is at 6, so carets 1 through 6 are inside the
// opening tag and 0, 7 and 9 are not.
const QString speakDoc = QStringLiteral("<speak>Hello</speak>");
const QString sayasDate = QStringLiteral(R"(<say-as interpret-as="date">)");

// Spaces and CR LF between '<' and the name are skipped, and start then points at the name: in
// "x<\r\n p>" the name is at 5 and '>' at 6. The first '>' ends the tag even inside a quoted
// value. A tag with no '>' before the text's end or the next '<' gives -1 bounds. The last cases
// count code points: é and the emoji put say-as at 3, and its 28-character tag ends at 29.
// Likewise, 200 x's, "<prosody " and 300 spaces put '>' at 509.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindClassName,
    ::testing::Values(
        FindCase{"caret at 0", speakDoc, 0, {}, untouched, untouched},
        FindCase{"caret at the end", speakDoc, 20, {}, untouched, untouched},
        FindCase{"caret past the end", speakDoc, 40, {}, untouched, untouched},
        FindCase{"right after <", speakDoc, 1, QStringLiteral("speak"), 1, 6},
        FindCase{"before the closing >", speakDoc, 6, QStringLiteral("speak"), 1, 6},
        FindCase{"right after >", speakDoc, 7, {}, untouched, untouched},
        FindCase{"in the text", speakDoc, 9, {}, untouched, untouched},
        FindCase{"space after <", QStringLiteral("< p>Hi</p>"), 1, QStringLiteral("p"), 2, 3},
        FindCase{"CR LF and spaces after <", QStringLiteral("x<\r\n p>"), 2, QStringLiteral("p"), 5, 6},
        FindCase{"tab after < not passed", QStringLiteral("<\tp>x"), 1, {}, untouched, untouched},
        FindCase{"break/ not recognised", QStringLiteral("<break/>x"), 3, {}, untouched, untouched},
        FindCase{"break with time", QStringLiteral(R"(<break time="200ms"/>x)"), 3, QStringLiteral("break"), 1, 20},
        FindCase{"capital name", QStringLiteral("<Speak>x</Speak>"), 2, {}, untouched, untouched},
        FindCase{"longer name", QStringLiteral("<speaker>x</speaker>"), 2, {}, untouched, untouched},
        FindCase{"name then LF", QStringLiteral("<p\nx=\"1\">y"), 1, {}, untouched, untouched},
        FindCase{"name then CR LF", QStringLiteral("<p\r\nx=\"1\">y"), 1, QStringLiteral("p"), 1, 9},
        FindCase{"inside a closing tag", QStringLiteral("<s>a</s>b"), 6, {}, untouched, untouched},
        FindCase{"unclosed at end of text", QStringLiteral(R"(<prosody rate="slow" )"), 3, {}, -1, -1},
        FindCase{"unclosed before next <", QStringLiteral(R"(<p a="1" <s>x)"), 2, {}, -1, -1},
        FindCase{"> inside a value ends the tag", QStringLiteral(R"(<p a="x>y">z)"), 2, QStringLiteral("p"), 1, 7},
        FindCase{"caret after a > inside a value", QStringLiteral(R"(<p a="x>y">z)"), 9, {}, untouched, untouched},
        FindCase{"first matching name wins", QStringLiteral("<s>x"), 1, QStringLiteral("s"), 1, 2},
        FindCase{"emoji before the tag", QStringLiteral(u"\U0001F600<p>x"), 2, QStringLiteral("p"), 2, 3},
        FindCase{"é and emoji before say-as", QStringLiteral(u"é\U0001F600") + sayasDate + "1", 10,
                 QStringLiteral("say-as"), 3, 29},
        FindCase{"emoji inside the tag", QStringLiteral(u"<sub alias=\"\U0001F600\U0001F600\">x"), 12,
                 QStringLiteral("sub"), 1, 15},
        FindCase{"far from the tag start", QString(200, u'x') + "<prosody " + QString(300, u' ') + ">y", 480,
                 QStringLiteral("prosody"), 201, 509}));

// After "s" is found at 9 to 10, a miss inside "</p>" keeps those bounds in the outputs and in
// mmystart and mmyend.
TEST(FindClassName, KeepsTheLastFoundLocationWhenNothingIsFound)
{
    classPaseXml parser;
    const QString text = QStringLiteral("<p>a</p><s>b</s>");
    int start = 0, end = 0;
    ASSERT_EQ(parser.findclassName(text, 9, start, end), QStringLiteral("s"));
    EXPECT_EQ(parser.findclassName(text, 6, start, end), QString()); // inside "</p>"
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 10);
    EXPECT_EQ(parser.mmystart, 9);
    EXPECT_EQ(parser.mmyend, 10);
}

// openingtagtext cuts by code point indices from the '<' through the '>' at end. The emoji and é
// put '<' at 2 and the name at 3, and the é and emoji inside the value bring '>' to 11.
TEST(OpeningTagText, CutsFromTheLessThanSignThroughTheGreaterThanSign)
{
    classPaseXml parser;
    const QString text = QStringLiteral(u"\U0001F600é<p a=\"é\U0001F600\">x</p>");
    int start = 0, end = 0;
    ASSERT_EQ(parser.findclassName(text, 4, start, end), QStringLiteral("p"));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 11);
    EXPECT_EQ(openingtagtext(text, start, end), QStringLiteral(u"<p a=\"é\U0001F600\">"));
}

// ---------------------------------------------------------------------------

struct AttributeCase
{
    const char *label;
    QString tag;
    int result;
    QStringList lines;
};

void PrintTo(const AttributeCase &c, std::ostream *os) { *os << c.label; }

class AttributeList : public ::testing::TestWithParam<AttributeCase>
{
};

// The list starts with a stale line to show it is replaced, not appended to. On failure the result
// is -1 and the list is left empty.
TEST_P(AttributeList, ReadsTheTagsAttributesInOrder)
{
    const AttributeCase &c = GetParam();
    classPaseXml parser;
    QStringList list{QStringLiteral("stale=1")};
    EXPECT_EQ(parser.getattibuteslistfromxml(c.tag, list), c.result);
    EXPECT_EQ(list, c.lines);
}

// Values are decoded once: "&amp;" gives '&', "&#38;amp;" gives the text "&amp;", and decimal, hex
// and named references give their characters. Lines keep the tag's order, and qualified names and
// xmlns appear as ordinary attributes. CR LF may separate attributes, and single quotes are
// accepted. An unquoted value, a repeated attribute, text that is not a tag and an empty string
// each give -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeList,
    ::testing::Values(
        AttributeCase{"prosody", QStringLiteral(R"(<prosody rate="slow" pitch="-2st">)"), 1,
                      {QStringLiteral("rate=slow"), QStringLiteral("pitch=-2st")}},
        AttributeCase{"self-closing break", QStringLiteral(R"(<break time="200ms"/>)"), 1,
                      {QStringLiteral("time=200ms")}},
        AttributeCase{"space before />", QStringLiteral(R"(<break time="200ms"  />)"), 1,
                      {QStringLiteral("time=200ms")}},
        AttributeCase{"no attributes", QStringLiteral("<speak>"), 1, {}},
        AttributeCase{"ampersand entity", QStringLiteral(R"(<sub alias="A &amp; B">)"), 1,
                      {QStringLiteral("alias=A & B")}},
        AttributeCase{"escaped entity text", QStringLiteral(R"(<sub alias="&#38;amp;">)"), 1,
                      {QStringLiteral("alias=&amp;")}},
        AttributeCase{"character references", QStringLiteral(R"(<sub alias="&lt;x&#233;&#x1F600;&quot;">)"), 1,
                      {QStringLiteral(u"alias=<xé\U0001F600\"")}},
        AttributeCase{"> in a value", QStringLiteral(R"(<p a="a>b">)"), 1, {QStringLiteral("a=a/>b")}},
        AttributeCase{"unquoted value", QStringLiteral("<p a=1>"), -1, {}},
        AttributeCase{"duplicate attribute", QStringLiteral(R"(<p a="1" a="2">)"), -1, {}},
        AttributeCase{"not a tag", QStringLiteral("hello"), -1, {}},
        AttributeCase{"empty", QString(), -1, {}},
        AttributeCase{"qualified name", QStringLiteral(R"(<media xml:id="q" begin="0.5s">)"), 1,
                      {QStringLiteral("xml:id=q"), QStringLiteral("begin=0.5s")}},
        AttributeCase{"namespace declaration in place",
                      QStringLiteral(R"(<speak version="1.0" xmlns="http://www.w3.org/2001/10/synthesis" xml:lang="en-US">)"),
                      1,
                      {QStringLiteral("version=1.0"), QStringLiteral("xmlns=http://www.w3.org/2001/10/synthesis"),
                       QStringLiteral("xml:lang=en-US")}},
        AttributeCase{"CR LF between attributes", QStringLiteral("<say-as\r\ninterpret-as=\"date\"\r\nformat=\"dmy\">"),
                      1, {QStringLiteral("interpret-as=date"), QStringLiteral("format=dmy")}},
        AttributeCase{"single quotes", QStringLiteral("<emphasis level='strong'>"), 1,
                      {QStringLiteral("level=strong")}},
        AttributeCase{"non-ASCII value", QStringLiteral(u"<sub alias=\"café \U0001F600\">"), 1,
                      {QStringLiteral(u"alias=café \U0001F600")}}));

// ---------------------------------------------------------------------------

TEST(CheckXmlError, WellFormedDocumentGivesNoErrorAndLeavesThePositionAlone)
{
    // A well-formed document returns an empty message and leaves pos at 77.
    classPaseXml parser;
    int pos = 77;
    EXPECT_EQ(parser.checkxmlerror(QStringLiteral("<speak><p>a &amp; b</p><break time=\"1s\"/></speak>"), pos),
              QString());
    EXPECT_EQ(pos, 77);
}

TEST(CheckXmlError, ReportsTheFirstErrorAsACharacterIndex)
{
    // The error position is a character index into the text, not a byte offset.
    classPaseXml parser;
    const QString ascii = QStringLiteral("<speak>ab<p>x</speak>");
    int asciiPos = -5;
    const QString message = parser.checkxmlerror(ascii, asciiPos);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(QLatin1String("mismatch"))) << message.toStdString();
    // The reader places the error inside the wrong closing tag.
    EXPECT_GE(asciiPos, ascii.indexOf(QLatin1String("</speak>")));
    EXPECT_LE(asciiPos, ascii.size());

    // Two characters of several bytes each in place of "ab": the same index.
    const QString wide = QStringLiteral(u"<speak>é\U0001F600<p>x</speak>");
    int widePos = -5;
    EXPECT_EQ(parser.checkxmlerror(wide, widePos), message);
    EXPECT_EQ(widePos, asciiPos);

    // Leading blank lines move it by their length.
    int blankPos = -5;
    // Each CR and each LF counts as one character, so the four of them shift the position by four.
    parser.checkxmlerror(QStringLiteral("\r\n\r\n") + wide, blankPos);
    EXPECT_EQ(blankPos, asciiPos + 4);
}

TEST(CheckXmlError, ErrorCases)
{
    // The cases are an empty text, plain text, an undefined entity, an unclosed element, a second
    // root, an undeclared prefix and a repeated attribute. Each must give a message and a position
    // within the text.
    classPaseXml parser;
    const QString cases[] = {QString(), QStringLiteral("plain text"), QStringLiteral("<speak>&nbsp;</speak>"),
                             QStringLiteral("<speak><p></speak>"), QStringLiteral("<speak>a</speak><speak/>"),
                             QStringLiteral("<speak><x:p>a</x:p></speak>"),
                             QStringLiteral("<speak a=\"1\" a=\"2\"></speak>")};
    for (const QString &text : cases) {
        int pos = -1;
        EXPECT_FALSE(parser.checkxmlerror(text, pos).isEmpty()) << text.toStdString();
        EXPECT_GE(pos, 0) << text.toStdString();
        EXPECT_LE(pos, text.size()) << text.toStdString();
    }
}

TEST(CheckXmlError, LoadsNoExternalEntityOrDtd)
{
    // Each file is broken XML: reading it would make the document fail.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<unclosed <<< &undefined;");
    f.close();
    // Both the external entity and the external DTD point at this file URL.
    const QString url = QStringLiteral("file://") + broken;

    classPaseXml parser;
    int pos = -1;
    const QString entity = QStringLiteral("<!DOCTYPE speak [<!ENTITY x SYSTEM \"%1\">]><speak>&x;</speak>").arg(url);
    // An empty message shows that the entity's file was not read.
    EXPECT_EQ(parser.checkxmlerror(entity, pos), QString());
    const QString dtd = QStringLiteral("<!DOCTYPE speak SYSTEM \"%1\"><speak>a</speak>").arg(url);
    EXPECT_EQ(parser.checkxmlerror(dtd, pos), QString());
    // Both checks passed, so pos keeps its -1.
    EXPECT_EQ(pos, -1);
}

// ---------------------------------------------------------------------------

struct ConversionCase
{
    // bytepos may be negative or past the end of the text's bytes.
    const char *label;
    QString text;
    int bytepos;
    int charindex; // utf8postocharindex(text, bytepos)
};

void PrintTo(const ConversionCase &c, std::ostream *os) { *os << c.label; }

class ByteToChar : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(ByteToChar, CountsCharactersBeforeTheBytePosition)
{
    const ConversionCase &c = GetParam();
    EXPECT_EQ(utf8postocharindex(c.text.toUtf8(), c.bytepos), c.charindex);
}

const QString aeb = QStringLiteral(u"aé b");             // 61 C3 A9 20 62
const QString emoji = QStringLiteral(u"a\U0001F600b");   // 61 F0 9F 98 80 62

// In aeb, byte 3 is the space after é, so two code points precede it. A negative position gives 0,
// the size 5 gives the full count of 4, and a position past the size gives 0. In emoji, byte 5
// follows the four-byte emoji, giving 2.
INSTANTIATE_TEST_SUITE_P(Cases, ByteToChar,
                         ::testing::Values(ConversionCase{"aeb at 3", aeb, 3, 2}, ConversionCase{"aeb at 0", aeb, 0, 0},
                                           ConversionCase{"aeb negative", aeb, -3, 0},
                                           ConversionCase{"aeb at the end", aeb, 5, 4},
                                           ConversionCase{"aeb past the end", aeb, 6, 0},
                                           ConversionCase{"aeb after a", aeb, 1, 1},
                                           ConversionCase{"emoji after it", emoji, 5, 2},
                                           ConversionCase{"emoji at the end", emoji, 6, 3},
                                           ConversionCase{"emoji before it", emoji, 1, 1}));

struct CharToByteCase
{
    const char *label;
    QString text;
    int charindex;
    int bytepos;
};

void PrintTo(const CharToByteCase &c, std::ostream *os) { *os << c.label; }

class CharToByte : public ::testing::TestWithParam<CharToByteCase>
{
};

TEST_P(CharToByte, GivesTheFirstByteOfTheCharacter)
{
    const CharToByteCase &c = GetParam();
    EXPECT_EQ(charindextoutf8pos(c.text.toUtf8(), c.charindex), c.bytepos);
}

// Index 2 in aeb is the space, which starts at byte 3 after a's one byte and é's two. Indices past
// the count, such as 10, give the size 5, and -1 gives 0. In emoji, index 2 starts at byte 5.
INSTANTIATE_TEST_SUITE_P(Cases, CharToByte,
                         ::testing::Values(CharToByteCase{"aeb 2", aeb, 2, 3}, CharToByteCase{"aeb 0", aeb, 0, 0},
                                           CharToByteCase{"aeb 10", aeb, 10, 5}, CharToByteCase{"aeb 1", aeb, 1, 1},
                                           CharToByteCase{"aeb 4", aeb, 4, 5}, CharToByteCase{"aeb -1", aeb, -1, 0},
                                           CharToByteCase{"emoji 1", emoji, 1, 1},
                                           CharToByteCase{"emoji 2", emoji, 2, 5},
                                           CharToByteCase{"emoji 3", emoji, 3, 6}));

// For every code point index, end included, the byte position, its inverse and the UTF-16 index
// must match values built one code point at a time.
TEST(Conversions, AgreeWithQStringOverALongMixedText)
{
    // Long enough for the word-at-a-time paths, with every width of character.
    QString text;
    // Every seventh run holds characters of two, four, three and one byte; the others are ASCII
    // only.
    for (int i = 0; i < 150; ++i)
        text += (i % 7 == 0) ? QStringLiteral(u"é\U0001F600€x") : QStringLiteral("plain ascii run ");
    const QByteArray utf8 = text.toUtf8();
    const QList<uint> codePoints = text.toUcs4();
    int byte = 0;
    for (int index = 0; index <= codePoints.size(); ++index) {
        ASSERT_EQ(charindextoutf8pos(utf8, index), byte) << index;
        ASSERT_EQ(utf8postocharindex(utf8, byte), byte == 0 ? 0 : index) << byte;
        // The expected UTF-16 index is the length of the first index code points, where each emoji
        // counts two units.
        ASSERT_EQ(charindextoutf16(text, index),
                  QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), index).size());
        if (index < codePoints.size())
            byte += QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoints[index]), 1).toUtf8().size();
    }
    // The widths must add up to the whole UTF-8 size.
    EXPECT_EQ(byte, utf8.size());
}

// wrapinspeak trims surrounding whitespace, tabs and CR LF included, then wraps the text in speak
// unless it begins with the exact tag "<speak>". wrapped tells which happened. Empty text gives an
// empty speak element, and a speak tag with attributes is wrapped again.
TEST(WrapInSpeak, WrapsUnlessTheTextBeginsWithASpeakTag)
{
    bool wrapped = false;
    EXPECT_EQ(wrapinspeak(QStringLiteral(" \r\n\tHello.\r\n"), &wrapped), QStringLiteral("<speak>Hello.</speak>"));
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(wrapinspeak(QStringLiteral("\r\n<speak>a</speak> "), &wrapped), QStringLiteral("<speak>a</speak>"));
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(wrapinspeak(QString(), &wrapped), QStringLiteral("<speak></speak>"));
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(wrapinspeak(QStringLiteral("<speak version=\"1.0\">a</speak>"), &wrapped),
              QStringLiteral("<speak><speak version=\"1.0\">a</speak></speak>"));
    EXPECT_TRUE(wrapped);
}

} // namespace
