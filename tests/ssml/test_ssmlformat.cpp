// Beautify, Minify and the three whole-document commands.
#include "ssml/classpasexml.h"
#include "ssml/ssmlcommands.h"

#include <gtest/gtest.h>

namespace {

// Joins the parts with CR LF, the line break that beautyxml writes, so each part of an expected
// document is one output line.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList l;
    for (const char *p : parts)
        l << QString::fromUtf8(p);
    return l.join(QStringLiteral("\r\n"));
}

// The label names the case in gtest output, because the QStrings hold line breaks that would make
// messages hard to read.
struct FormatCase
{
    const char *label;
    QString input;
    QString expected;
};

// gtest calls this to print a case as its label alone.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.label; }

class Beautify : public ::testing::TestWithParam<FormatCase>
{
};

// The second argument is text put after each line break (empty here) and the third is the indent
// for each nesting level. error stays empty when the document reads without fault.
TEST_P(Beautify, WritesOneLinePerElementOrTextLine)
{
    classPaseXml parser;
    QString error;
    EXPECT_EQ(parser.beautyxml(GetParam().input, QString(), QStringLiteral("\t"), &error), GetParam().expected);
    EXPECT_EQ(error, QString());
}

// Each element and each trimmed text line goes on its own line, and blank text lines are dropped.
// An empty <p> or <p/> expands to an open and close pair, but an empty audio is written
// self-closing. Single quotes become double, entities stay encoded, and a beautified document
// comes back unchanged. Plain text, an empty document and a speak with attributes are all wrapped
// in a bare <speak>.
INSTANTIATE_TEST_SUITE_P(
    Cases, Beautify,
    ::testing::Values(
        FormatCase{"seven lines", QStringLiteral(R"(<speak><p>Hello <break time="200ms"/> world</p></speak>)"),
                   lines({"<speak>", "\t<p>", "\t\tHello", "\t\t<break time=\"200ms\"/>", "\t\tworld", "\t</p>",
                          "</speak>"})},
        FormatCase{"plain sentence is wrapped", QStringLiteral("  Hello there.\r\n"),
                   lines({"<speak>", "\tHello there.", "</speak>"})},
        FormatCase{"empty document", QString(), lines({"<speak>", "</speak>"})},
        FormatCase{"empty p", QStringLiteral("<speak><p></p><p/></speak>"),
                   lines({"<speak>", "\t<p>", "\t</p>", "\t<p>", "\t</p>", "</speak>"})},
        FormatCase{"empty audio self-closes, full one does not",
                   QStringLiteral(R"(<speak><audio src="a.ogg"></audio><audio src="b.ogg">cat</audio></speak>)"),
                   lines({"<speak>", "\t<audio src=\"a.ogg\"/>", "\t<audio src=\"b.ogg\">", "\t\tcat", "\t</audio>",
                          "</speak>"})},
        FormatCase{"single quotes become double",
                   QStringLiteral("<speak><emphasis level='strong'>Go</emphasis></speak>"),
                   lines({"<speak>", "\t<emphasis level=\"strong\">", "\t\tGo", "\t</emphasis>", "</speak>"})},
        FormatCase{"entities stay entities",
                   QStringLiteral(R"(<speak>Tom &amp; Jerry &lt;3 <sub alias="A &amp; &quot;B&quot; &lt;">x</sub></speak>)"),
                   lines({"<speak>", "\tTom &amp; Jerry &lt;3", "\t<sub alias=\"A &amp; &quot;B&quot; &lt;\">", "\t\tx",
                          "\t</sub>", "</speak>"})},
        FormatCase{"text over several lines",
                   QStringLiteral("<speak><p>line one\r\n\r\n   line two  \n\n\tline three</p></speak>"),
                   lines({"<speak>", "\t<p>", "\t\tline one", "\t\tline two", "\t\tline three", "\t</p>", "</speak>"})},
        FormatCase{"already beautified is unchanged",
                   lines({"<speak>", "\t<p>", "\t\tHi", "\t</p>", "</speak>"}),
                   lines({"<speak>", "\t<p>", "\t\tHi", "\t</p>", "</speak>"})},
        FormatCase{"speak with attributes gets a second speak",
                   QStringLiteral(R"(<speak version="1.1" xmlns="http://www.w3.org/2001/10/synthesis">Hi</speak>)"),
                   lines({"<speak>", "\t<speak version=\"1.1\" xmlns=\"http://www.w3.org/2001/10/synthesis\">", "\t\tHi",
                          "\t</speak>", "</speak>"})},
        FormatCase{"comment kept", QStringLiteral("<speak><!-- note -->Hi</speak>"),
                   lines({"<speak>", "\t<!-- note -->", "\tHi", "</speak>"})},
        FormatCase{"non-ASCII text", QStringLiteral(u"<speak>Café \U0001F600</speak>"),
                   QStringLiteral(u"<speak>\r\n\tCafé \U0001F600\r\n</speak>")}));

class MinifyCases : public ::testing::TestWithParam<FormatCase>
{
};

// Minify takes the same error pointer as beautyxml and leaves it empty when the document reads
// cleanly.
TEST_P(MinifyCases, RemovesFormattingWhiteSpace)
{
    classPaseXml parser;
    QString error;
    EXPECT_EQ(parser.Minify(GetParam().input, &error), GetParam().expected);
    EXPECT_EQ(error, QString());
}

// White space between tags and at the ends of text runs is removed, as are tabs inside text.
// Quotes become double, an empty audio self-closes, and empty or plain input is wrapped in
// <speak>. In the line-break case, runs of CR LF and lone CR collapse to one LF, and a line of
// spaces survives. A line holding only a tab leaves an empty line once the tab is gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinifyCases,
    ::testing::Values(
        FormatCase{"spaces around an element vanish",
                   QStringLiteral(R"(<speak><p>Hello <break time="200ms"/> world</p></speak>)"),
                   QStringLiteral(R"(<speak><p>Hello<break time="200ms"/>world</p></speak>)")},
        FormatCase{"beautified document",
                   lines({"<speak>", "\t<p>", "\t\tHello", "\t\t<break time=\"200ms\"/>", "\t\tworld", "\t</p>",
                          "</speak>"}),
                   QStringLiteral(R"(<speak><p>Hello<break time="200ms"/>world</p></speak>)")},
        FormatCase{"empty p", QStringLiteral("<speak>\r\n  <p>\r\n  </p>\r\n</speak>"),
                   QStringLiteral("<speak><p></p></speak>")},
        FormatCase{"empty document", QStringLiteral(" \r\n "), QStringLiteral("<speak></speak>")},
        FormatCase{"plain sentence", QStringLiteral("Hello there."), QStringLiteral("<speak>Hello there.</speak>")},
        FormatCase{"empty audio self-closes", QStringLiteral("<speak><audio src='a.ogg'>\r\n</audio></speak>"),
                   QStringLiteral(R"(<speak><audio src="a.ogg"/></speak>)")},
        FormatCase{"tabs in a text run go", QStringLiteral("<speak>one\ttwo</speak>"),
                   QStringLiteral("<speak>onetwo</speak>")},
        FormatCase{"empty lines go, line breaks in text stay",
                   QStringLiteral("<speak><p>one\r\n\r\n\rtwo\r\n   \r\nthree\r\n\t\r\nfour</p></speak>"),
                   QStringLiteral("<speak><p>one\ntwo\n   \nthree\n\nfour</p></speak>")},
        FormatCase{"entity kept", QStringLiteral("<speak>A &amp; B</speak>"),
                   QStringLiteral("<speak>A &amp; B</speak>")},
        FormatCase{"speak with attributes gets a second speak", QStringLiteral(R"(<speak xml:lang="en">Hi</speak>)"),
                   QStringLiteral(R"(<speak><speak xml:lang="en">Hi</speak></speak>)")}));

// Both orders must agree. Minifying the beautified document gives the direct minify, and
// beautifying the minified one gives the direct beautify, so neither formatter adds or drops
// content.
TEST(Formatters, MinifyAfterBeautifyGivesTheMinifiedDocument)
{
    classPaseXml parser;
    const QString doc = QStringLiteral(
        R"(<speak><p><s>One <emphasis level="strong">two</emphasis> three.</s><s>Four <say-as interpret-as="date" format="yyyymmdd" detail="1">1960-09-10</say-as></s></p><audio src="https://example.org/a.ogg"/><prosody rate="slow" pitch="-2st">Can you hear me now?</prosody></speak>)");
    const QString minified = parser.Minify(doc);
    EXPECT_EQ(parser.Minify(parser.beautyxml(doc, QString(), QStringLiteral("\t"))), minified);
    EXPECT_EQ(parser.beautyxml(minified, QString(), QStringLiteral("\t")),
              parser.beautyxml(doc, QString(), QStringLiteral("\t")));
}

// The second argument follows every CR LF, before the indent, but not the first line. "<p>" at
// depth 1 gets "> " plus one "  ", and "x" at depth 2 gets "> " plus two.
TEST(Formatters, IndentStringFollowsEveryLineBreak)
{
    classPaseXml parser;
    EXPECT_EQ(parser.beautyxml(QStringLiteral("<speak><p>x</p></speak>"), QStringLiteral("> "),
                               QStringLiteral("  ")),
              QStringLiteral("<speak>\r\n>   <p>\r\n>     x\r\n>   </p>\r\n> </speak>"));
}

// The alias holds characters that need encoding, including numeric references for a line break and
// a tab. The beautified text must read without error and give the same decoded attribute list as
// the source, so beautyxml must write them encoded again.
TEST(Formatters, ValuesThatNeedEscapingReadBackTheSame)
{
    classPaseXml parser;
    const QString doc = QStringLiteral(R"(<speak><sub alias="a&#10;b&#9;c &quot;d&quot; &lt;e&gt; &amp;">]]&gt; x</sub></speak>)");
    const QString pretty = parser.beautyxml(doc, QString(), QStringLiteral("\t"));
    int pos = 0;
    ASSERT_EQ(parser.checkxmlerror(pretty, pos), QString()) << pretty.toStdString();
    QStringList before, after;
    int start = 0, end = 0;
    // Position 9 falls inside the name of the opening <sub>. at does the same in the beautified
    // text by adding 2 to the '<'. findclassName returns the element name and the tag's bounds,
    // which openingtagtext then uses.
    ASSERT_EQ(parser.findclassName(doc, 9, start, end), QStringLiteral("sub"));
    parser.getattibuteslistfromxml(openingtagtext(doc, start, end), before);
    const int at = pretty.indexOf(QLatin1String("<sub")) + 2;
    ASSERT_EQ(parser.findclassName(pretty, at, start, end), QStringLiteral("sub"));
    parser.getattibuteslistfromxml(openingtagtext(pretty, start, end), after);
    EXPECT_EQ(after, before);
    // &#10; and &#9; decode to a real line break and tab, and the other entities decode to their
    // characters.
    EXPECT_EQ(before, QStringList{QStringLiteral("alias=a\nb\tc \"d\" <e> &")});
}

TEST(Formatters, ReportTheReadersErrorOnAFaultyDocument)
{
    // With the mismatched </speak>, both formatters return an empty string and fill error with the
    // reader's message.
    classPaseXml parser;
    QString error;
    EXPECT_EQ(parser.Minify(QStringLiteral("<speak><p>x</speak>"), &error), QString());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_EQ(parser.beautyxml(QStringLiteral("<speak><p>x</speak>"), QString(), QStringLiteral("\t"), &error),
              QString());
    EXPECT_FALSE(error.isEmpty());
}

// ---------------------------------------------------------------------------

TEST(Commands, CheckWrapsAPlainSentenceAndFindsNoError)
{
    // Outcome carries the result. setText and text give a replacement, message is for the user,
    // moveCaret with caretChar and caretByte places the caret, and errorMessage holds the reader's
    // failure.
    const ssmlcommands::Outcome o = ssmlcommands::checkbasicsyntax(QStringLiteral("Hello world."));
    EXPECT_TRUE(o.setText);
    EXPECT_EQ(o.text, QStringLiteral("<speak>Hello world.</speak>"));
    EXPECT_EQ(o.message, QStringLiteral("No error found"));
    EXPECT_FALSE(o.moveCaret);
    EXPECT_EQ(o.errorMessage, QString());
}

TEST(Commands, CheckLeavesAWrappedDocumentAlone)
{
    // The text is trimmed before the "<speak>" check, so leading and trailing line breaks do not
    // cause wrapping. setText stays false and text is unchanged.
    const QString text = QStringLiteral("\r\n<speak>Hi</speak>\r\n");
    const ssmlcommands::Outcome o = ssmlcommands::checkbasicsyntax(text);
    EXPECT_FALSE(o.setText);
    EXPECT_EQ(o.text, text);
    EXPECT_EQ(o.message, QStringLiteral("No error found"));
}

TEST(Commands, CheckReportsTheErrorAndPlacesTheCaretOnIt)
{
    classPaseXml parser;
    const QString text = QStringLiteral(u"\r\n\r\n<speak>é\U0001F600<p>x</speak>");
    int pos = 0;
    // The parser's own description and position make up the expected message and caret.
    const QString description = parser.checkxmlerror(text, pos);
    ASSERT_FALSE(description.isEmpty());

    const ssmlcommands::Outcome o = ssmlcommands::checkbasicsyntax(text);
    EXPECT_FALSE(o.setText); // it begins with "<speak>" once trimmed
    EXPECT_EQ(o.message, QStringLiteral("There are some errors found \r\n") + description + QStringLiteral("\r\nat:")
                             + QString::number(pos));
    EXPECT_TRUE(o.moveCaret);
    EXPECT_EQ(o.caretChar, pos);
    // charindextoutf8pos maps the character position to a byte offset in the UTF-8 text. The two
    // CR LF pairs before the error are one byte per character and add nothing to the difference.
    EXPECT_EQ(o.caretByte, charindextoutf8pos(text.toUtf8(), pos));
    // é takes two bytes and the emoji four: bytes and characters differ.
    EXPECT_EQ(o.caretByte, pos + 1 + 3);
}

TEST(Commands, BeautifyRewritesAndPutsTheCaretAtTheStart)
{
    // On success the plain sentence is wrapped and replaces the text, the caret goes to byte 0,
    // and no message is set.
    const ssmlcommands::Outcome o = ssmlcommands::beautifyssml(QStringLiteral("A plain sentence."));
    EXPECT_TRUE(o.setText);
    EXPECT_EQ(o.text, QStringLiteral("<speak>\r\n\tA plain sentence.\r\n</speak>"));
    EXPECT_TRUE(o.moveCaret);
    EXPECT_EQ(o.caretByte, 0);
    EXPECT_EQ(o.message, QString());
}

TEST(Commands, BeautifyOnAFaultyDocumentReportsAndKeepsTheText)
{
    // The stray </s> makes the document unreadable. The text stays as given, and the caret lands
    // at or after that closing tag.
    const QString text = QStringLiteral("<speak><p>x</s></speak>");
    const ssmlcommands::Outcome o = ssmlcommands::beautifyssml(text);
    EXPECT_FALSE(o.setText);
    EXPECT_EQ(o.text, text);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("There are some errors found \r\n")));
    EXPECT_TRUE(o.moveCaret);
    EXPECT_GE(o.caretChar, text.indexOf(QLatin1String("</s>")));
}

TEST(Commands, BeautifyOnAFaultyPlainTextKeepsTheWrapping)
{
    // The wrapping is still applied to plain text that fails to read, so the wrapped text replaces
    // the original while the message reports the error.
    const ssmlcommands::Outcome o = ssmlcommands::beautifyssml(QStringLiteral("a <p> b"));
    EXPECT_TRUE(o.setText);
    EXPECT_EQ(o.text, QStringLiteral("<speak>a <p> b</speak>"));
    EXPECT_FALSE(o.message.isEmpty());
}

TEST(Commands, MinifyOnAFaultyDocumentShowsTheReadersErrorAndChangesNothing)
{
    // Minify reports the reader's failure through errorMessage, not message, and leaves the text
    // as it was.
    const QString text = QStringLiteral("<speak><p>x</speak>");
    const ssmlcommands::Outcome o = ssmlcommands::minifyssml(text);
    EXPECT_FALSE(o.setText);
    EXPECT_EQ(o.text, text);
    EXPECT_FALSE(o.errorMessage.isEmpty());
    EXPECT_EQ(o.message, QString());
}

TEST(Commands, MinifyRewritesTheText)
{
    // White space between tags is removed, and the result replaces the text.
    const ssmlcommands::Outcome o = ssmlcommands::minifyssml(QStringLiteral("<speak>\r\n\t<p>Hi</p>\r\n</speak>"));
    EXPECT_TRUE(o.setText);
    EXPECT_EQ(o.text, QStringLiteral("<speak><p>Hi</p></speak>"));
    EXPECT_EQ(o.errorMessage, QString());
}

} // namespace
