/*
 * Tests voicenumbers, which converts voice settings between text, numbers and slider positions.
 * tryRead accepts a point or a single decimal comma and gives nullopt otherwise; read throws a
 * runtime_error that quotes the text. write and canonical always use a point, even under a locale
 * with a decimal comma. sliderPosition and sliderValue map values to whole hundredths plus an
 * offset and back, and leftValue rounds to hundredths, then clamps.
 */
#include "voices/voicenumbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// m_before is built before the constructor body runs, so it captures the previous default locale.
// The destructor puts that locale back when the test leaves scope, even after a failed
// expectation.
class GermanLocale
{
public:
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German)); }
    ~GermanLocale() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

} // namespace

TEST(VoiceNumbers, ReadsPointAndOldCommaTexts)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
    };
    // A comma counts only as the one decimal separator. Grouping ("1.000,5"), a second comma and
    // exponents are rejected, surrounding spaces are trimmed, and empty text gives nullopt.
    const Case cases[] = {
        {"1", 1.0},
        {"0.25", 0.25},
        {"-2.5", -2.5},
        {"1,5", 1.5},
        {"-0,25", -0.25},
        {" 16 ", 16.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5,0", std::nullopt},
        {"1.000,5", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(voicenumbers::tryRead(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(VoiceNumbers, ReadThrowsNamingAnUnreadableText)
{
    EXPECT_EQ(voicenumbers::read(QStringLiteral("0,75")), 0.75);
    try {
        voicenumbers::read(QStringLiteral("fast"));
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("'fast'"), std::string::npos);
    }
    EXPECT_THROW(voicenumbers::read(QString()), std::runtime_error);
}

TEST(VoiceNumbers, WritesWithAPointUnderADecimalCommaLocale)
{
    GermanLocale german;
    EXPECT_EQ(voicenumbers::write(1.5), "1.5");
    EXPECT_EQ(voicenumbers::write(-2.5), "-2.5");
    EXPECT_EQ(voicenumbers::write(1), "1");
    EXPECT_EQ(voicenumbers::write(0.25), "0.25");
    EXPECT_EQ(voicenumbers::canonical(QStringLiteral("1,5")), "1.5");
    EXPECT_EQ(voicenumbers::canonical(QStringLiteral("1.50")), "1.5");
    EXPECT_EQ(voicenumbers::canonical(QStringLiteral("loud")), "loud");
}

TEST(VoiceNumbers, SliderPositionCountsHundredthsCutTowardZero)
{
    struct Case
    {
        double value;
        int offset;
        int position;
    };
    // Position is the value in hundredths, cut toward zero, plus the offset. For example, -1.159
    // gives -115.9, cut to -115, plus 2000 is 1885. 0.29 and 0.57 must still give 29 and 57,
    // although their products by 100 in double fall just below the whole number.
    const Case cases[] = {
        {1, 0, 100},        {2.5, 0, 250},     {0.29, 0, 29},   {0.57, 0, 57},       {1.257, 0, 125},
        {0.1, 0, 10},       {5, 0, 500},       {0, 2000, 2000}, {-1.15, 2000, 1885}, {-1.159, 2000, 1885},
        {-30, 2000, -1000}, {20, 9600, 11600}, {-96, 9600, 0},  {16, 9600, 11200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(voicenumbers::sliderPosition(c.value, c.offset), c.position) << c.value << " " << c.offset;
}

TEST(VoiceNumbers, EverySliderStepComesBackToItsPosition)
{
    // Each position shown as a value and read back lands on the same position,
    // so dragging never makes the pair drift by a hundredth.
    const struct
    {
        // Slider ranges with their offsets: 25..400 covers 0.25..4, 0..4000 with offset 2000
        // covers -20..20, and 0..11200 with offset 9600 covers -96..16.
        int minimum, maximum, offset;
    } ranges[] = {{25, 400, 0}, {0, 4000, 2000}, {0, 11200, 9600}};
    for (const auto &r : ranges)
        for (int p = r.minimum; p <= r.maximum; ++p)
            ASSERT_EQ(voicenumbers::sliderPosition(voicenumbers::sliderValue(p, r.offset), r.offset), p)
                << p << " offset " << r.offset;
}

// Rounding to hundredths comes first: 1.257 gives 1.26 and -2.504 gives -2.5. Then comes the
// clamp, so 0.244 rounds to 0.24 and is raised to the minimum 0.25.
TEST(VoiceNumbers, LeftValueRoundsThenClamps)
{
    EXPECT_EQ(voicenumbers::leftValue(0.1, 0.25, 4), 0.25);
    EXPECT_EQ(voicenumbers::leftValue(5, 0.25, 4), 4);
    EXPECT_EQ(voicenumbers::leftValue(-30, -20, 20), -20);
    EXPECT_EQ(voicenumbers::leftValue(20, -96, 16), 16);
    EXPECT_EQ(voicenumbers::leftValue(1.257, 0.25, 4), 1.26);
    EXPECT_EQ(voicenumbers::leftValue(0.244, 0.25, 4), 0.25);
    EXPECT_EQ(voicenumbers::leftValue(-2.504, -20, 20), -2.5);
}
