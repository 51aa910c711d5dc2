// Element insertion and tag replacement, computed over a text with byte
// positions as the editor gives them.
#include "ssml/classpasexml.h"
#include "ssml/ssmlinsertion.h"

#include <gtest/gtest.h>

namespace {

using namespace ssmlinsertion;

// Looks up a template by action name. It throws with that name when none exists, so a misspelt
// name fails the test with the name shown instead of leading to a null dereference.
const InsertionTemplate &tmpl(const char *action)
{
    const InsertionTemplate *t = findTemplate(QString::fromLatin1(action));
    if (!t)
        throw std::runtime_error(action);
    return *t;
}

// The name that the element tracking would show in Panel6 for this caret.
QString elementAt(const QString &text, int caretByte)
{
    classPaseXml parser;
    int start = 0, end = 0;
    // The caret arrives as a UTF-8 byte position, as the editor gives it, and is turned into a
    // character index before the scanner sees it. The tag bounds are not used.
    return parser.findclassName(text, utf8postocharindex(text.toUtf8(), caretByte), start, end);
}

// Pins the twenty-three action names in table order, then checks every template as an inserted
// element.
TEST(InsertionTemplates, TheTwentyThreeCommandsInTableOrder)
{
    QStringList names;
    for (const InsertionTemplate &t : templates())
        names << t.actionName;
    EXPECT_EQ(names, (QStringList{"actspeak", "actsayasdate", "actsayastime", "actbreak", "actemphasis", "actprosody",
                                  "acts", "actp", "actaudio", "actsub", "actpar", "actseq", "actmedia", "Actcardinal",
                                  "Actordinal", "Actcharacters", "Actfraction", "Actexpletive", "Actunit",
                                  "Actverbatim", "Actdate", "Acttime", "Acttelephone"}));
    // Every opening tag is one the scanner recognises and reads.
    classPaseXml parser;
    for (const InsertionTemplate &t : templates()) {
        // The leading "x" puts '<' at index 1, so caret 2 lies just after it, inside the opening
        // tag.
        const QString doc = QStringLiteral("x") + t.openingTag + t.defaultContent + t.closingTag;
        int start = 0, end = 0;
        EXPECT_FALSE(parser.findclassName(doc, 2, start, end).isEmpty()) << t.actionName.toStdString();
        QStringList attrs;
        EXPECT_EQ(parser.getattibuteslistfromxml(openingtagtext(doc, start, end), attrs), 1);
        int pos = 0;
        // Wrapping in speak gives the document a single root; an empty message means it is
        // well-formed.
        EXPECT_EQ(parser.checkxmlerror(QStringLiteral("<speak>") + doc + QStringLiteral("</speak>"), pos), QString());
        // The "Sayas" category holds exactly the actions whose names begin with a capital A, and
        // only "SSML tags" templates use their caption as a hint.
        EXPECT_EQ(t.category == QLatin1String("Sayas"), t.actionName.startsWith(QLatin1Char('A')));
        EXPECT_EQ(t.captionIsHint, t.category == QLatin1String("SSML tags"));
    }
}

TEST(InsertionTemplates, AudioCarriesTheSampleSound)
{
    EXPECT_EQ(tmpl("actaudio").openingTag,
              QStringLiteral(R"(<audio src="https://actions.google.com/sounds/v1/animals/cat_purr_close.ogg">)"));
    EXPECT_EQ(tmpl("actaudio").closingTag, QStringLiteral("</audio>"));
}

TEST(InsertionTemplates, DateAndTimeKindsMatchTheirButtons)
{
    // The say-as kinds Actdate and Acttime must insert the same opening tag, sample content and
    // closing tag as the date and time buttons.
    for (auto [a, b] : {std::pair{"Actdate", "actsayasdate"}, std::pair{"Acttime", "actsayastime"}}) {
        EXPECT_EQ(tmpl(a).openingTag, tmpl(b).openingTag);
        EXPECT_EQ(tmpl(a).defaultContent, tmpl(b).defaultContent);
        EXPECT_EQ(tmpl(a).closingTag, tmpl(b).closingTag);
    }
}

// The menu has thirteen actions and lacks actpar, which the toolbar has. actsayas has no template
// at all.
TEST(InsertionTemplates, MenuHasNoParAndSayAsCarriesTenKinds)
{
    EXPECT_FALSE(menuActions().contains(QStringLiteral("actpar")));
    EXPECT_TRUE(toolbarActions().contains(QStringLiteral("actpar")));
    EXPECT_EQ(menuActions().size(), 13);
    EXPECT_EQ(sayasKindActions().size(), 10);
    EXPECT_EQ(findTemplate(QStringLiteral("actsayas")), nullptr); // inserts nothing
}

struct InsertCase
{
    const char *label;
    QString text;
    // anchor and caret are UTF-8 byte positions; the anchor lies after the caret when a selection
    // was made backwards.
    int anchor;
    int caret;
    const char *action;
    QString expected;
    int expectedCaret; // byte position
};

// gtest uses PrintTo to show a parameter, so failures name the case by its label.
void PrintTo(const InsertCase &c, std::ostream *os) { *os << c.label; }

class Insertion : public ::testing::TestWithParam<InsertCase>
{
};

TEST_P(Insertion, WrapsTheSelectionOrTheSample)
{
    const InsertCase &c = GetParam();
    // The element name under the caret comes from the scanner, as in the editor. The result
    // carries the new text, the new caret and whether the insertion was refused.
    const EditedText r = applyInsertion(c.text, c.anchor, c.caret, elementAt(c.text, c.caret), tmpl(c.action));
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.caret, c.expectedCaret);
}

// "Café" takes five bytes in UTF-8, so the word after the space runs from byte 6 to byte 9.
const QString sentence = QStringLiteral(u"Café W3C rocks");

// A selection takes the place of the sample content, and the caret ends just past the inserted
// text. For emphasis, 1 + 27 for the opening tag + 33 for the sample + 11 for the closing tag
// gives 72; for sub, 6 + 39 + 3 + 6 gives 54. Break has no closing tag and goes before the
// selection, so the caret lands after the word: 6 + 21 + 3 gives 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, Insertion,
    ::testing::Values(
        InsertCase{"emphasis without selection", QStringLiteral("ab"), 1, 1, "actemphasis",
                   QStringLiteral(R"(a<emphasis level="moderate">This is an important announcement</emphasis>b)"), 72},
        InsertCase{"sub around a selected word", sentence, 6, 9, "actsub",
                   QStringLiteral(u"Café <sub alias=\"World Wide Web Consortium\">W3C</sub> rocks"), 54},
        InsertCase{"sub around a word selected backwards", sentence, 9, 6, "actsub",
                   QStringLiteral(u"Café <sub alias=\"World Wide Web Consortium\">W3C</sub> rocks"), 54},
        InsertCase{"speak without selection", QString(), 0, 0, "actspeak", QStringLiteral("<speak></speak>"), 15},
        InsertCase{"p without selection", QStringLiteral("x"), 1, 1, "actp", QStringLiteral("x<p></p>"), 8},
        InsertCase{"break before the selected word", sentence, 6, 9, "actbreak",
                   QStringLiteral(u"Café <break time=\"200ms\"/>W3C rocks"), 30},
        InsertCase{"telephone sample", QString(), 0, 0, "Acttelephone",
                   QStringLiteral(R"(<say-as interpret-as="telephone" format="1">781) 771-7777</say-as>)"), 66},
        InsertCase{"inside element content", QStringLiteral("<p>one</p>"), 4, 4, "acts",
                   QStringLiteral("<p>o<s></s>ne</p>"), 11},
        InsertCase{"inside a closing tag", QStringLiteral("<p>one</p>"), 8, 8, "actbreak",
                   QStringLiteral(R"(<p>one</<break time="200ms"/>p>)"), 29}));

// Carets 1 and 2 fall inside "<p", where the scanner names p. Every template must then be refused
// and leave the text as it was.
TEST(Insertion, RefusedInsideAnOpeningTag)
{
    const QString text = QStringLiteral("<p>Hello</p>");
    for (const InsertionTemplate &t : templates()) {
        for (int caret : {1, 2}) {
            const QString under = elementAt(text, caret);
            ASSERT_EQ(under, QStringLiteral("p"));
            const EditedText r = applyInsertion(text, caret, caret, under, t);
            EXPECT_TRUE(r.refused) << t.actionName.toStdString();
            EXPECT_EQ(r.text, text);
        }
    }
    EXPECT_EQ(refusalMessage, QStringLiteral("Cannot insert SSML element in another SSML element tag."));
    // A non-empty element name alone is enough for refusal, whatever the text.
    EXPECT_TRUE(insertssmltag(QStringLiteral("break"), QStringLiteral("x"), tmpl("actp")).refused);
}

// selectedText decodes the bytes between two byte positions given in either order. é takes two
// bytes and the emoji four, so bytes 0 to 6 hold both, bytes 2 to 7 hold the emoji and z, and
// equal positions give nothing.
TEST(Insertion, SelectedTextSpansMultiByteCharacters)
{
    const QByteArray utf8 = QStringLiteral(u"é\U0001F600z").toUtf8();
    EXPECT_EQ(selectedText(utf8, 6, 0), QStringLiteral(u"é\U0001F600"));
    EXPECT_EQ(selectedText(utf8, 2, 7), QStringLiteral(u"\U0001F600z"));
    EXPECT_EQ(selectedText(utf8, 3, 3), QString());
}

TEST(ReplaceElementTag, ReplacesTheNameAndAttributesBetweenTheSigns)
{
    const QString text = QStringLiteral(u"é\U0001F600<prosody rate=\"slow\">Hi</prosody><break time=\"1s\"/>");
    classPaseXml parser;
    int start = 0, end = 0;
    // é and the emoji are two code points, so '<' is at index 2 and caret 4 falls inside
    // "prosody".
    ASSERT_EQ(parser.findclassName(text, 4, start, end), QStringLiteral("prosody"));
    // The range starts at the name's first byte; its end, 26, is the byte of '>' after the 19
    // bytes of prosody rate="slow".
    const ByteRange range = elementtagrange(text.toUtf8(), start, end);
    EXPECT_EQ(range.start, 7);  // 2 + 4 bytes, then "<"
    EXPECT_EQ(range.end, 26);
    // Only the text between '<' and '>' is replaced, so the element content and the closing tag
    // stay.
    EXPECT_EQ(replaceelementtag(text, start, end, QStringLiteral(R"(prosody rate="fast" pitch="+2st")")),
              QStringLiteral(u"é\U0001F600<prosody rate=\"fast\" pitch=\"+2st\">Hi</prosody><break time=\"1s\"/>"));

    const int at = text.indexOf(QLatin1String("<break")) - 1 + 2; // code points: the emoji is two UTF-16 units
    ASSERT_EQ(parser.findclassName(text, at, start, end), QStringLiteral("break"));
    // The '>' is kept and the slash before it lies inside the replaced span, so the replacement
    // for a self-closing tag carries its own slash.
    EXPECT_EQ(replaceelementtag(text, start, end, QStringLiteral(R"(break time="2s"/)")),
              QStringLiteral(u"é\U0001F600<prosody rate=\"slow\">Hi</prosody><break time=\"2s\"/>"));
}

} // namespace
