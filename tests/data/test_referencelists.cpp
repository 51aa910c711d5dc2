/*
 * Tests the reference list parsers by feeding them literal text and comparing the parsed fields. A
 * parameterised suite pins how documents split into lines across every kind of break. The other
 * tests pin the rules each list format keeps: trimming, which lines are skipped, which of several
 * values wins, and how voice sex and type are derived from their text.
 */
#include "data/referencelists.h"

#include <gtest/gtest.h>

using namespace referencelists;

// Holds one input document and the exact lines it must split into.
struct LinesCase {
    const char *text;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(SplitLines, SplitsAtEveryKindOfBreak)
{
    EXPECT_EQ(splitDocumentLines(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

// Empty text gives no lines. A final break adds no empty line. "\r\n" counts as one break, but
// "\n\r" counts as two, so "a\n\rb" yields an empty middle line. A lone "\n" yields one empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Documents, SplitLines,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                      LinesCase{"a\n", {"a"}}, LinesCase{"a\r\n\r\nb\r\n", {"a", "", "b"}},
                      LinesCase{"a\n\rb", {"a", "", "b"}}, LinesCase{"\n", {""}}));

// Keys and values are trimmed, and a line without a colon is skipped. A repeated key keeps its
// last value, 5 here. The value ends at the next colon, so the link line gives only "https".
TEST(VersionDocument, KeysAndValuesTrimmedLaterLinesWinExtraPiecesDropped)
{
    const auto v = parseVersionDocument(QStringLiteral("[appversion]:1.0.0.2\r\n"
                                                       " [databaseversion] :  3 \n"
                                                       "no colon here\n"
                                                       "[googleLanguageListversion]:4\r"
                                                       "[googleLanguageListversion]:5\n"
                                                       "[https]:https://example.org/x\n"));
    EXPECT_EQ(v.value("[appversion]"), "1.0.0.2");
    EXPECT_EQ(v.value("[databaseversion]"), "3");
    EXPECT_EQ(v.value("[googleLanguageListversion]"), "5");
    EXPECT_EQ(v.value("[https]"), "https");
    EXPECT_FALSE(v.contains("no colon here"));
}

// Blank lines and lines with no tab are skipped, so five lines give three entries. Name and code
// are trimmed, and anything after a second tab is dropped.
TEST(LanguageList, TabSeparatedNamesAndCodes)
{
    const auto list = parseLanguageList(QStringLiteral("English (United States)\ten-US\r\n"
                                                       "\r\n"
                                                       "  Deutsch \t de-DE \textra\n"
                                                       "no tab here\n"
                                                       "French (France)\tfr-FR"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].languagename, "English (United States)");
    EXPECT_EQ(list[0].languagecode, "en-US");
    EXPECT_EQ(list[1].languagename, "Deutsch");
    EXPECT_EQ(list[1].languagecode, "de-DE");
    EXPECT_EQ(list[2].languagecode, "fr-FR");
}

// Each line is trimmed and split at single spaces, and a line with fewer than three pieces is
// skipped. Sex is recapitalised, for example FEMALE becomes Female. Pieces past the third, such as
// 22050, are ignored.
TEST(VoiceList, FieldsSexCasingAndType)
{
    const auto list = parseVoiceList(QStringLiteral("en-US-Standard-A en-US FEMALE 22050\n"
                                                    "  en-GB-Wavenet-B en-GB MALE  \r\n"
                                                    "too short\n"
                                                    "\n"
                                                    "de-DE-Standard-A  de-DE FEMALE\n"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].voicename, "en-US-Standard-A");
    EXPECT_EQ(list[0].languagecode, "en-US");
    EXPECT_EQ(list[0].sex, "Female");
    EXPECT_EQ(list[0].voicetype, "Standard");
    EXPECT_EQ(list[1].voicename, "en-GB-Wavenet-B");
    EXPECT_EQ(list[1].sex, "Male");
    EXPECT_EQ(list[1].voicetype, "Wavenet");
    // Two spaces make an empty field and shift the rest.
    EXPECT_EQ(list[2].voicename, "de-DE-Standard-A");
    EXPECT_EQ(list[2].languagecode, "");
    EXPECT_EQ(list[2].sex, "De-de");
    // "xx-YY" has no third piece.
    EXPECT_EQ(parseVoiceList(QStringLiteral("xx-YY xx-YY female"))[0].voicetype, "");
}

// capitalizeSex keeps the first letter upper case and lowers the rest, and empty input stays
// empty. voiceTypeOf takes the third piece when splitting at both dashes and spaces. That is why
// "en US Neural2-C" gives Neural2, just as a dashed name would.
TEST(VoiceList, CapitalizeAndType)
{
    EXPECT_EQ(capitalizeSex("mALE"), "Male");
    EXPECT_EQ(capitalizeSex(""), "");
    EXPECT_EQ(voiceTypeOf("cmn-CN-Wavenet-A"), "Wavenet");
    EXPECT_EQ(voiceTypeOf("en US Neural2-C"), "Neural2");
}
