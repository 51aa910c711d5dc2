/*
 * Checks the attribute dialogs' models and the text helpers beneath them without opening any
 * dialog. Numbers pass through numbertext and NumberField, and attribute values pass through the
 * time and level readers and attributetext. Each element's Attributes type is loaded by fill()
 * from "name=value" rows, checked by accept() and written by tagContent(). contentFor maps an
 * element name to its type, so the table from attributecases runs as one parameterised suite. The
 * last tests cover the command rules: which element names open a dialog, how a self-closing tag is
 * recognised, and how the finished tag keeps its ending.
 */
#include "app/unitcommon.h"
#include "attributecases.h"
#include "ssml/dialogs/attributetext.h"
#include "ssml/dialogs/audioattributes.h"
#include "ssml/dialogs/breakattributes.h"
#include "ssml/dialogs/editattributesrules.h"
#include "ssml/dialogs/emphasisattributes.h"
#include "ssml/dialogs/mediaattributes.h"
#include "ssml/dialogs/numberfield.h"
#include "ssml/dialogs/numbertext.h"
#include "ssml/dialogs/prosodyattributes.h"
#include "ssml/dialogs/sayasattributes.h"
#include "ssml/dialogs/subattributes.h"
#include "ssml/dialogs/timevalue.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

// Makes gtest print a QString as quoted text in failure messages, so a mismatch shows the two
// strings that were compared.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Builds a fresh Attributes object on each call, so no state carries over between cases. fill()
// reads the rows and tagContent() returns the tag text without its angle brackets.
template <typename Attributes> QString contentOf(const QStringList &rows)
{
    Attributes a;
    a.fill(rows);
    return a.tagContent();
}

// Element names are compared case-sensitively, so "Break" falls through. An unknown name returns a
// marker string that no expected content matches, so a mistyped table entry fails instead of
// passing.
QString contentFor(const QString &element, const QStringList &rows)
{
    if (element == QLatin1String("say-as"))
        return contentOf<SayAsAttributes>(rows);
    if (element == QLatin1String("emphasis"))
        return contentOf<EmphasisAttributes>(rows);
    if (element == QLatin1String("sub"))
        return contentOf<SubAttributes>(rows);
    if (element == QLatin1String("break"))
        return contentOf<BreakAttributes>(rows);
    if (element == QLatin1String("prosody"))
        return contentOf<ProsodyAttributes>(rows);
    if (element == QLatin1String("audio"))
        return contentOf<AudioAttributes>(rows);
    if (element == QLatin1String("media"))
        return contentOf<MediaAttributes>(rows);
    return QStringLiteral("<no such element>");
}

// ---- numbers -------------------------------------------------------------

struct WriteCase
{
    // The double given to numbertext::write; text is the exact string expected back.
    double value;
    const char *text;
};

class NumberWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(NumberWrite, ShortestTextWithAPoint)
{
    EXPECT_EQ(numbertext::write(GetParam().value), QLatin1String(GetParam().text));
}

// The table fixes the output rules: no exponent even for 1e20 or 1.5e-7, no trailing ".0", and
// negative zero printed as "0". Values are rounded to 15 significant digits, so 0.1 + 0.2 prints
// "0.3" and 1234567890123456789 prints as 1234567890123460000.
INSTANTIATE_TEST_SUITE_P(Table, NumberWrite,
                         testing::Values(WriteCase{2, "2"}, WriteCase{2.5, "2.5"}, WriteCase{-0.25, "-0.25"},
                                         WriteCase{100, "100"}, WriteCase{0, "0"}, WriteCase{-0.0, "0"},
                                         WriteCase{0.1 + 0.2, "0.3"}, WriteCase{1e20, "100000000000000000000"},
                                         WriteCase{1.5e-7, "0.00000015"}, WriteCase{123456.789, "123456.789"},
                                         WriteCase{-6.5, "-6.5"},
                                         WriteCase{1234567890123456789.0, "1234567890123460000"},
                                         WriteCase{0.001, "0.001"}, WriteCase{99.99, "99.99"}));

struct ReadCase
{
    const char *text;
    // nullopt marks text that tryRead must reject; read is then expected to return 0.
    std::optional<double> value;
};

class NumberRead : public testing::TestWithParam<ReadCase>
{
};

// Both entry points get the same text. tryRead returns the number or nothing, and read falls back
// to 0.0 where tryRead has nothing, so "abc" reads as 0.
TEST_P(NumberRead, PointSeparatorAndOptionalSign)
{
    EXPECT_EQ(numbertext::tryRead(QLatin1String(GetParam().text)), GetParam().value);
    EXPECT_EQ(numbertext::read(QLatin1String(GetParam().text)), GetParam().value.value_or(0.0));
}

// Accepted: an optional leading sign, surrounding spaces, and a point with digits on only one side
// (".5", "3."). Rejected: a comma separator, exponents, a bare sign or point, a second point or
// sign, and "inf" or "nan".
INSTANTIATE_TEST_SUITE_P(Table, NumberRead,
                         testing::Values(ReadCase{"2", 2.0}, ReadCase{"+6", 6.0}, ReadCase{"-6.5", -6.5},
                                         ReadCase{" 1.5 ", 1.5}, ReadCase{".5", 0.5}, ReadCase{"3.", 3.0},
                                         ReadCase{"", std::nullopt}, ReadCase{"-", std::nullopt},
                                         ReadCase{".", std::nullopt}, ReadCase{"1,5", std::nullopt},
                                         ReadCase{"1e3", std::nullopt}, ReadCase{"abc", std::nullopt},
                                         ReadCase{"1.2.3", std::nullopt}, ReadCase{"--1", std::nullopt},
                                         ReadCase{"inf", std::nullopt}, ReadCase{"nan", std::nullopt}));

// QLocale::setDefault changes the process-wide default, which would leak into later tests, so the
// old default is saved first and restored at the end. The checks show that reading, writing and
// fixed() keep the point under a comma locale, and so do an audio tag's numbers. That tag's
// attributes come out as src, speed, soundLevel whatever the row order.
TEST(NumberText, ReadsAndWritesWithAPointUnderAGermanLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(numbertext::read(QStringLiteral("2.5")), 2.5);
    EXPECT_FALSE(numbertext::tryRead(QStringLiteral("2,5")).has_value());
    EXPECT_EQ(numbertext::write(-6.5), QStringLiteral("-6.5"));
    EXPECT_EQ(numbertext::fixed(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(contentFor(QStringLiteral("audio"), {"src=a", "soundLevel=-6.5dB", "speed=62.5%"}),
              QStringLiteral(R"(audio src="a" speed="62.5%" soundLevel="-6.5dB")"));
    QLocale::setDefault(before);
}

// Ties go to the even neighbour: 1.5 and 2.5 both give 2, and 199.5 and 200.5 both give 200. Other
// values round to the nearest. The second check rejects a negative zero, so -0.5 must come back as
// +0.
TEST(NumberText, RoundHalfEven)
{
    const std::pair<double, double> table[] = {{1.5, 2},  {2.5, 2},  {0.5, 0}, {-0.5, 0},  {-1.5, -2},   {-2.5, -2},
                                               {2.49, 2}, {2.51, 3}, {3, 3},   {-2.6, -3}, {199.5, 200}, {200.5, 200}};
    for (const auto &[in, out] : table) {
        EXPECT_EQ(numbertext::roundHalfEven(in), out) << in;
        EXPECT_FALSE(std::signbit(numbertext::roundHalfEven(in)) && out == 0) << in;
    }
}

// fixed pads to the given number of decimals. -0.001 at two decimals becomes "0.00" with no minus
// sign. With zero decimals, ties go to even: 2.5 gives "2" and 3.5 gives "4".
TEST(NumberText, FixedShowsTheBoxDecimals)
{
    EXPECT_EQ(numbertext::fixed(2.5, 2), QStringLiteral("2.50"));
    EXPECT_EQ(numbertext::fixed(-0.001, 2), QStringLiteral("0.00"));
    EXPECT_EQ(numbertext::fixed(2.5, 0), QStringLiteral("2"));
    EXPECT_EQ(numbertext::fixed(3.5, 0), QStringLiteral("4"));
    EXPECT_EQ(numbertext::fixed(-20, 2), QStringLiteral("-20.00"));
}

TEST(NumberField, LimitsThenDecimals)
{
    const NumberField pitch(2, -20, 20);
    EXPECT_EQ(pitch.normalize(30), 20);
    EXPECT_EQ(pitch.normalize(-30.5), -20);
    EXPECT_EQ(pitch.normalize(1.234), 1.23);
    EXPECT_EQ(pitch.display(7), QStringLiteral("7.00"));
    const NumberField whole(0);
    EXPECT_FALSE(whole.hasLimits());
    EXPECT_EQ(whole.normalize(1e9 + 0.5), 1e9);
    EXPECT_EQ(whole.normalize(-123456.7), -123457);
}

// ---- value readers -------------------------------------------------------

TEST(TimeValueReader, UnitsTriedInOrder)
{
    // Each entry pairs an input with its expected unit and number. A plain number is read as
    // seconds, and a space before the unit is allowed. Text that is not a number followed by a
    // known unit falls back to 0 seconds; that includes an empty string, "abc" and a bare "ms".
    const std::pair<const char *, TimeValue> table[] = {
        {"2s", {"s", 2}},       {"2min", {"min", 2}}, {"1h", {"h", 1}}, {"10", {"s", 10}},
        {"250ms", {"ms", 250}}, {"0.5s", {"s", 0.5}}, {"", {"s", 0}},   {"abc", {"s", 0}},
        {"-1.5s", {"s", -1.5}}, {"ms", {"s", 0}},     {"xs", {"s", 0}}, {"3", {"s", 3}},
        {"1.25h", {"h", 1.25}}, {"5 ms", {"ms", 5}},
    };
    // The input text is streamed after each check, so a failure names the row that broke.
    for (const auto &[text, expected] : table) {
        const TimeValue t = timevaluereader(QLatin1String(text));
        EXPECT_EQ(t.unit, expected.unit) << text;
        EXPECT_EQ(t.number, expected.number) << text;
    }
}

// readLevel takes the number before an exact "dB" suffix, or a bare number, and returns 0
// otherwise, including for a lower-case "db". writeLevel writes an explicit plus sign for zero and
// positive values, so 0 becomes "+0dB".
TEST(LevelReader, NumberBeforeDecibels)
{
    EXPECT_EQ(readLevel(QStringLiteral("+6dB")), 6);
    EXPECT_EQ(readLevel(QStringLiteral("-6.5dB")), -6.5);
    EXPECT_EQ(readLevel(QStringLiteral("6")), 6);
    EXPECT_EQ(readLevel(QStringLiteral("")), 0);
    EXPECT_EQ(readLevel(QStringLiteral("loud")), 0);
    EXPECT_EQ(readLevel(QStringLiteral("6db")), 0); // the unit's case counts
    EXPECT_EQ(writeLevel(6), QStringLiteral("+6dB"));
    EXPECT_EQ(writeLevel(0), QStringLiteral("+0dB"));
    EXPECT_EQ(writeLevel(-6.5), QStringLiteral("-6.5dB"));
}

TEST(AttributeText, LookupIgnoresCaseAndSplitsAtTheFirstEquals)
{
    // The first row whose key matches, ignoring case, wins, so "Rate=slow" hides the later
    // "rate=fast". The value is everything after the first '='. An empty value, a missing key and
    // a key prefix such as "rat" all give a null QString.
    const QStringList rows{"Rate=slow", "pitch=a=b", "empty=", "rate=fast"};
    EXPECT_EQ(attributetext::value(rows, QStringLiteral("rate")), QStringLiteral("slow"));
    EXPECT_EQ(attributetext::value(rows, QStringLiteral("PITCH")), QStringLiteral("a=b"));
    EXPECT_EQ(attributetext::value(rows, QStringLiteral("empty")), QString());
    EXPECT_EQ(attributetext::value(rows, QStringLiteral("volume")), QString());
    EXPECT_EQ(attributetext::value(rows, QStringLiteral("rat")), QString());
}

TEST(AttributeText, EscapesAmpersandLessThanAndQuote)
{
    // Only &, < and " are replaced; > and the apostrophe stay as they are. An existing entity is
    // escaped again, so callers must pass raw text, not text that is already escaped.
    EXPECT_EQ(attributetext::escape(QStringLiteral(R"(a&b<c>d"e'f)")), QStringLiteral("a&amp;b&lt;c>d&quot;e'f"));
    EXPECT_EQ(attributetext::escape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
}

// ---- setattibutes -> genattibute -----------------------------------------

class AttributeRoundTrip : public testing::TestWithParam<AttributeCase>
{
};

// Each case from attributeCases() names an element, its input rows and the full tag content that
// the matching Attributes type must produce.
TEST_P(AttributeRoundTrip, RowsGiveTagContent)
{
    EXPECT_EQ(contentFor(GetParam().element, GetParam().rows), GetParam().content);
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of a case's name becomes '_'. Names must still be distinct after this replacement, or gtest
// reports a duplicate.
INSTANTIATE_TEST_SUITE_P(Table, AttributeRoundTrip, testing::ValuesIn(attributeCases()),
                         [](const testing::TestParamInfo<AttributeCase> &info) {
                             std::string n = info.param.name;
                             for (char &c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

// ---- dialog rules beyond the round trip ---------------------------------

TEST(SayAs, RowsShownByKind)
{
    using R = SayAsAttributes::Rows;
    // rowsFor decides which extra rows the say-as dialog shows. Date and time get format and
    // detail, telephone gets only format, and every other kind gets none, including "Date" with a
    // capital letter.
    EXPECT_EQ(SayAsAttributes::rowsFor(QStringLiteral("date")), R::FormatAndDetail);
    EXPECT_EQ(SayAsAttributes::rowsFor(QStringLiteral("time")), R::FormatAndDetail);
    EXPECT_EQ(SayAsAttributes::rowsFor(QStringLiteral("telephone")), R::Format);
    EXPECT_EQ(SayAsAttributes::rowsFor(QStringLiteral("cardinal")), R::None);
    EXPECT_EQ(SayAsAttributes::rowsFor(QStringLiteral("Date")), R::None);
    // The order of kinds() matters because kindIndex is an index into this list. details() starts
    // with an empty entry that means no detail.
    EXPECT_EQ(SayAsAttributes::kinds(), (QStringList{"cardinal", "ordinal", "characters", "fraction", "expletive",
                                                     "unit", "verbatim", "date", "time", "telephone"}));
    EXPECT_EQ(SayAsAttributes::details(), (QStringList{"", "1", "2"}));
}

TEST(SayAs, SwitchingToCardinalDropsFormatAndDetail)
{
    SayAsAttributes a;
    // Changing kindIndex after fill leaves format and detail set. accept() passes, and for
    // cardinal tagContent() writes only interpret-as.
    a.fill({"interpret-as=date", "format=yyyymmdd", "detail=1"});
    a.kindIndex = int(SayAsAttributes::kinds().indexOf(QStringLiteral("cardinal")));
    EXPECT_EQ(a.accept(), QString());
    EXPECT_EQ(a.tagContent(), QStringLiteral(R"(say-as interpret-as="cardinal")"));
    // The fields keep their text while hidden: switching back writes them again.
    a.kindIndex = int(SayAsAttributes::kinds().indexOf(QStringLiteral("date")));
    EXPECT_EQ(a.tagContent(), QStringLiteral(R"(say-as interpret-as="date" format="yyyymmdd" detail="1")"));
}

TEST(SayAs, FormatRequiredForDateTimeAndTelephone)
{
    for (const char *kind : {"date", "time", "telephone"}) {
        SayAsAttributes a;
        // A format of only spaces counts as missing. accept() returns the error text and trims the
        // field in place, leaving format empty. A padded " ymd " passes and is stored trimmed.
        // Kinds without a format row, such as cardinal, are accepted with no format at all.
        a.fill({QStringLiteral("interpret-as=") + QLatin1String(kind), QStringLiteral("format=   ")});
        EXPECT_EQ(a.accept(), QStringLiteral("Please setup the formate attribute!")) << kind;
        EXPECT_EQ(a.format, QString()) << kind;
        a.format = QStringLiteral(" ymd ");
        EXPECT_EQ(a.accept(), QString()) << kind;
        EXPECT_EQ(a.format, QStringLiteral("ymd")) << kind;
    }
    SayAsAttributes cardinal;
    cardinal.fill({"interpret-as=cardinal"});
    EXPECT_EQ(cardinal.accept(), QString());
}

TEST(Break, TimeOrStrengthRequired)
{
    BreakAttributes a;
    // A time of 0 and an empty strength count as nothing set. Either a non-empty strength or a
    // time above 0 makes accept() return an empty string. Index 0 of strengths() is the empty
    // entry.
    a.fill({"time=0ms", "strength="});
    EXPECT_EQ(a.time, 0);
    EXPECT_EQ(a.accept(), QStringLiteral("At least one of time or strength should be setup"));
    a.strengthIndex = int(BreakAttributes::strengths().indexOf(QStringLiteral("weak")));
    EXPECT_EQ(a.accept(), QString());
    a.strengthIndex = 0;
    a.time = 1;
    EXPECT_EQ(a.accept(), QString());
}

TEST(Break, FillChoosesUnitAndWholeNumber)
{
    BreakAttributes a;
    // fill rounds the time to a whole number in the unit it found: 1.5s gives 2 with unit "s", the
    // tie going to the even 2.
    a.fill({"time=1.5s"});
    EXPECT_EQ(a.time, 2);
    EXPECT_EQ(a.unit(), QStringLiteral("s"));
    a.fill({"time=2min"});
    EXPECT_EQ(a.time, 200);
    EXPECT_EQ(a.unit(), QStringLiteral("ms"));
    // strengthIndex and the unit choice are indexes into these lists, so their order must not
    // change.
    EXPECT_EQ(BreakAttributes::strengths(),
              (QStringList{"", "none", "x-weak", "weak", "medium", "strong", "x-strong"}));
    EXPECT_EQ(BreakAttributes::units(), (QStringList{"ms", "s", "min"}));
}

TEST(Prosody, ListsAndModes)
{
    using G = ProsodyAttributes::Group;
    using M = ProsodyAttributes::Mode;
    // Each list starts with an empty entry that means unset. The rate list's "default " keeps a
    // trailing space, and that space is written out unchanged.
    EXPECT_EQ(ProsodyAttributes::keywords(G::Rate),
              (QStringList{"", "default ", "x-slow", "slow", "medium", "fast", "x-fast"}));
    EXPECT_EQ(ProsodyAttributes::keywords(G::Pitch),
              (QStringList{"", "default", "x-low", "low", "medium", "high", "x-high"}));
    EXPECT_EQ(ProsodyAttributes::keywords(G::Volume),
              (QStringList{"", "default", "silent", "x-soft", "soft", "medium", "loud", "x-loud"}));
    // numberField gives the decimals and limits for each group and mode. Rate percentages are
    // whole numbers from 0 to 100. Pitch percentages and volume numbers allow two decimals between
    // -100 and 100, and semitones two decimals between -20 and 20.
    EXPECT_EQ(ProsodyAttributes::numberField(G::Rate, M::Percentage), NumberField(0, 0, 100));
    EXPECT_EQ(ProsodyAttributes::numberField(G::Pitch, M::Percentage), NumberField(2, -100, 100));
    EXPECT_EQ(ProsodyAttributes::numberField(G::Pitch, M::Semitones), NumberField(2, -20, 20));
    EXPECT_EQ(ProsodyAttributes::numberField(G::Volume, M::Number), NumberField(2, -100, 100));
    // Relative mode has no unit label because its value is a keyword, not a number.
    EXPECT_EQ(ProsodyAttributes::unitLabel(M::Percentage), QStringLiteral("%"));
    EXPECT_EQ(ProsodyAttributes::unitLabel(M::Semitones), QStringLiteral("st"));
    EXPECT_EQ(ProsodyAttributes::unitLabel(M::Number), QStringLiteral("dB"));
    EXPECT_EQ(ProsodyAttributes::unitLabel(M::Relative), QString());
}

TEST(Prosody, FillChoosesModes)
{
    using G = ProsodyAttributes::Group;
    using M = ProsodyAttributes::Mode;
    ProsodyAttributes a;
    // A keyword puts a group in Relative mode with that keyword's index. A number with a known
    // unit picks the matching number mode, so "-2st" gives Semitones with -2. An empty value gives
    // Relative with index 0, the empty entry.
    a.fill({"rate=slow", "pitch=-2st", "volume="});
    EXPECT_EQ(a[G::Rate].mode, M::Relative);
    EXPECT_EQ(a.keyword(G::Rate), QStringLiteral("slow"));
    EXPECT_EQ(a[G::Pitch].mode, M::Semitones);
    EXPECT_EQ(a[G::Pitch].number, -2);
    EXPECT_EQ(a[G::Volume].mode, M::Relative);
    EXPECT_EQ(a[G::Volume].keywordIndex, 0);

    // A value that is neither a keyword nor a number with a known unit, such as "150Hz", gives
    // Relative with keywordIndex -1, meaning no keyword chosen.
    a.fill({"pitch=150Hz"});
    EXPECT_EQ(a[G::Pitch].mode, M::Relative);
    EXPECT_EQ(a[G::Pitch].keywordIndex, -1);
}

TEST(Prosody, DefaultRateKeepsItsTrailingSpace)
{
    ProsodyAttributes a;
    a.fill({"rate=", "pitch=", "volume="});
    // Index 1 of the rate list is "default ", and the written attribute keeps its trailing space.
    a[ProsodyAttributes::Group::Rate].keywordIndex = 1;
    EXPECT_EQ(a.tagContent(), QStringLiteral(R"(prosody rate="default ")"));
}

TEST(Prosody, SomethingMustBeSet)
{
    // accept() returns this exact message until some group holds a real keyword or is in a number
    // mode. Both keyword index 0 and index -1 leave a group unset.
    const QString message = QStringLiteral("Please set up at least one of \"rate, pitch, volume\"!");
    ProsodyAttributes a;
    a.fill({"rate=", "pitch=", "volume="});
    EXPECT_EQ(a.accept(), message);
    a.fill({"pitch=150Hz"}); // no keyword chosen counts as empty
    EXPECT_EQ(a.accept(), message);
    a.fill({"volume=0dB"}); // a number mode counts, even at 0
    EXPECT_EQ(a.accept(), QString());
    a.fill({"pitch=low"});
    EXPECT_EQ(a.accept(), QString());
}

TEST(Audio, SrcRequired)
{
    AudioAttributes a;
    // accept() trims src in place. A src of only spaces fails with the message and leaves src
    // empty, and " a.ogg " is stored as "a.ogg".
    a.fill({"src=   "});
    EXPECT_EQ(a.accept(), QStringLiteral("src cannot be empty!"));
    EXPECT_EQ(a.src, QString());
    a.src = QStringLiteral(" a.ogg ");
    EXPECT_EQ(a.accept(), QString());
    EXPECT_EQ(a.src, QStringLiteral("a.ogg"));
}

TEST(Audio, FillGivesNumbersAndUnits)
{
    AudioAttributes a;
    // Time attributes keep the unit they were written in. fill resets whatever the rows leave out,
    // so a later fill with only src gives 0 s for clipBegin and 100 for speed.
    a.fill({"src=a", "clipBegin=2min", "clipEnd=1h", "repeatDur=250ms", "speed=75%"});
    EXPECT_EQ(a.clipBegin, (TimeValue{"min", 2}));
    EXPECT_EQ(a.clipEnd, (TimeValue{"h", 1}));
    EXPECT_EQ(a.repeatDur, (TimeValue{"ms", 250}));
    EXPECT_EQ(a.speed, 75);
    a.fill({"src=a"});
    EXPECT_EQ(a.clipBegin, (TimeValue{"s", 0}));
    EXPECT_EQ(a.speed, 100);
}

// ---- the command's rules -------------------------------------------------

TEST(EditAttributesRules, EnabledForTheSevenDialogElementsOnly)
{
    // dialogelements is global, so it is saved here and restored at the end. An empty list and the
    // default list both enable the seven dialog elements, matched without case ("BREAK" passes),
    // and reject the other names tried, including "breaks". A non-empty custom list such as
    // {"sub"} limits dialogs to its own names.
    const QStringList saved = Unitcommon::dialogelements;
    for (bool filled : {false, true}) {
        Unitcommon::dialogelements = filled ? Unitcommon::defaultDialogElements() : QStringList();
        for (const char *name : {"say-as", "break", "audio", "prosody", "sub", "emphasis", "media", "BREAK"})
            EXPECT_TRUE(hasAttributeDialog(QLatin1String(name))) << name;
        for (const char *name : {"", "p", "s", "speak", "par", "seq", "breaks"})
            EXPECT_FALSE(hasAttributeDialog(QLatin1String(name))) << name;
    }
    Unitcommon::dialogelements = {QStringLiteral("sub")};
    EXPECT_TRUE(hasAttributeDialog(QStringLiteral("sub")));
    EXPECT_FALSE(hasAttributeDialog(QStringLiteral("break")));
    Unitcommon::dialogelements = saved;
}

TEST(EditAttributesRules, SelfClosingTags)
{
    // A tag is self-closing when '/' is the last non-space character before '>', with spaces or CR
    // LF allowed between them. In <sub alias="a/"> the character before '>' is a quote, so the '/'
    // inside the value does not count. Empty input and "<>" are not self-closing.
    EXPECT_TRUE(isSelfClosingTag(QStringLiteral(R"(<break time="200ms"/>)")));
    EXPECT_TRUE(isSelfClosingTag(QStringLiteral("<audio src=\"a\"  /  >")));
    EXPECT_TRUE(isSelfClosingTag(QStringLiteral("<audio src=\"a\"\r\n/>")));
    EXPECT_FALSE(isSelfClosingTag(QStringLiteral(R"(<prosody rate="slow">)")));
    EXPECT_FALSE(isSelfClosingTag(QStringLiteral(R"(<sub alias="a/">)")));
    EXPECT_FALSE(isSelfClosingTag(QStringLiteral("<>")));
    EXPECT_FALSE(isSelfClosingTag(QString()));
}

TEST(EditAttributesRules, TagKeepsHowItEnded)
{
    // finishTagContent appends "/" when the tag should self-close and has none yet, and leaves an
    // existing "/" alone. It strips the "/" when the tag should not self-close.
    EXPECT_EQ(finishTagContent(QStringLiteral(R"(audio src="a")"), true), QStringLiteral(R"(audio src="a"/)"));
    EXPECT_EQ(finishTagContent(QStringLiteral(R"(audio src="a")"), false), QStringLiteral(R"(audio src="a")"));
    EXPECT_EQ(finishTagContent(QStringLiteral(R"(break time="1s"/)"), true), QStringLiteral(R"(break time="1s"/)"));
    // A break written with a closing tag gets no "/", or the closing tag would dangle.
    EXPECT_EQ(finishTagContent(QStringLiteral(R"(break time="1s"/)"), false), QStringLiteral(R"(break time="1s")"));
}

} // namespace
