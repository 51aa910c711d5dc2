// The pure parts of the service client: digest, request ids, time stamps,
// the voice settings JSON, URL encoding, reply decoding and reply reading.

#include "app/platform.h"
#include "service/tmyhttpclass.h"
#include "service/unitcommonclass.h"
#include "service/unitcommonfunctions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// One md5hex input with the lowercase hex digest it must give.
struct DigestCase
{
    QString text;
    const char *digest;
};

class Md5hexTest : public ::testing::TestWithParam<DigestCase>
{
};

TEST_P(Md5hexTest, GivesTheKnownDigest)
{
    EXPECT_EQ(md5hex(GetParam().text).toStdString(), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    KnownDigests, Md5hexTest,
    ::testing::Values(DigestCase{QString(), "d41d8cd98f00b204e9800998ecf8427e"},
                      DigestCase{QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
                      DigestCase{QStringLiteral("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
                      DigestCase{QStringLiteral("?"), "d1457b72c3fb323a2671125aef3eab5d"},
                      // Each code unit above ASCII is one "?".
                      DigestCase{QStringLiteral("é"), "d1457b72c3fb323a2671125aef3eab5d"},
                      DigestCase{QStringLiteral("??"), "ea03fcb8c47822bce772cf6c07d0ebbb"},
                      DigestCase{QStringLiteral("\U0001F600"), "ea03fcb8c47822bce772cf6c07d0ebbb"}));

TEST(Md5hex, NonAsciiLettersCountAsQuestionMarks)
{
    EXPECT_EQ(md5hex(QStringLiteral("pässwörd")), md5hex(QStringLiteral("p?ssw?rd")));
    EXPECT_EQ(md5hex(QStringLiteral("a\U0001F600b")), md5hex(QStringLiteral("a??b")));
    // Counting by code point would make these two equal. They differ because the emoji counts as
    // two question marks.
    EXPECT_NE(md5hex(QStringLiteral("a\U0001F600b")), md5hex(QStringLiteral("a?b")));
}

TEST(Newrequestid, IsThirtyTwoUpperCaseHexDigitsAndFresh)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9A-F]{32}$"));
    const QString a = TmyHttpclass::newrequestid();
    const QString b = TmyHttpclass::newrequestid();
    EXPECT_TRUE(shape.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(shape.match(b).hasMatch()) << b.toStdString();
    // Two ids taken in a row must differ; nothing beyond that is checked about how they are made.
    EXPECT_NE(a, b);
}

// A date and time of day, with the stamp expected for them written out as decimal text.
struct StampCase
{
    QDate date;
    QTime time;
    const char *millis;
};

class TimestampTest : public ::testing::TestWithParam<StampCase>
{
};

TEST_P(TimestampTest, CountsMillisecondsSinceTheEpochOfLocalFields)
{
    const StampCase &c = GetParam();
    // QDateTime(date, time) uses the local zone of the machine running the test, and the expected
    // number must not depend on that zone.
    EXPECT_EQ(TmyHttpclass::gettimestamp(QDateTime(c.date, c.time)).toStdString(), c.millis);
    // The same clock reading in a zone with daylight saving time, or in UTC,
    // gives the same number: only the fields count.
    EXPECT_EQ(TmyHttpclass::gettimestamp(QDateTime(c.date, c.time, QTimeZone("Europe/Berlin"))).toStdString(),
              c.millis);
    EXPECT_EQ(TmyHttpclass::gettimestamp(QDateTime(c.date, c.time, QTimeZone::utc())).toStdString(), c.millis);
}

// Day zero is 1899-12-30, so a stamp is the number of days since then times 86 400 000 plus the
// time of day in ms. For 2020-01-01 12:34:56.789 that gives 3 786 998 400 000 + 45 296 789 = 3 787
// 043 696 789.
INSTANTIATE_TEST_SUITE_P(HandComputed, TimestampTest,
                         ::testing::Values(StampCase{QDate(1899, 12, 30), QTime(0, 0), "0"},
                                           StampCase{QDate(1899, 12, 31), QTime(0, 0, 0, 1), "86400001"},
                                           // 43831 days * 86 400 000 ms
                                           StampCase{QDate(2020, 1, 1), QTime(0, 0), "3786998400000"},
                                           StampCase{QDate(2020, 1, 1), QTime(12, 34, 56, 789), "3787043696789"},
                                           // 44378 days, in summer time at Berlin, plus 8 h
                                           StampCase{QDate(2021, 7, 1), QTime(8, 0), "3834288000000"}));

// Registers itself through platform::setClock for as long as it lives and sets the clock back to
// nullptr when destroyed, so gettimestamp() without an argument reads this fixed time in between.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime t)
        : m_t(std::move(t))
    {
        platform::setClock(this);
    }
    ~FixedClock() override { platform::setClock(nullptr); }
    QDateTime now() const override { return m_t; }

private:
    QDateTime m_t;
};

TEST(Gettimestamp, ReadsThePlatformClock)
{
    const FixedClock clock(QDateTime(QDate(2020, 1, 1), QTime(0, 0, 1)));
    // One second after the 2020-01-01 midnight case: 3 786 998 400 000 + 1 000.
    EXPECT_EQ(TmyHttpclass::gettimestamp(), QStringLiteral("3786998401000"));
}

TEST(Gettimestamp, SystemClockGivesThirteenDigitsToday)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{13}$"));
    // Thirteen digits hold stamps from about 1931 to 2216: 10^12 ms is about 31.7 years after
    // 1899-12-30, and 10^13 ms is about 317 years after it.
    EXPECT_TRUE(shape.match(TmyHttpclass::gettimestamp()).hasMatch());
}

TEST(Makesoundconfig, WritesAllElevenMembersInOrderAsStrings)
{
    // The arguments go voice name, speaking rate, volume gain, pitch, profile. The third comes out
    // as volumeGainDb and the fourth as pitch, and language is the first two hyphen-separated
    // parts of the voice name.
    EXPECT_EQ(TmyHttpclass::makesoundconfig(QStringLiteral("en-US-Wavenet-A"), QStringLiteral("1.25"),
                                            QStringLiteral("-2.5"), QStringLiteral("0"), QString())
                  .toStdString(),
              R"({"Id":"","customname":"","orderid":"","language":"en-US","Voice_type":"","Voice_sex":"123",)"
              R"("Voice_name":"en-US-Wavenet-A","speakingRate":"1.25","pitch":"0","volumeGainDb":"-2.5",)"
              R"("Voice_Profiles":""})");
}

TEST(Makesoundconfig, EscapesTheJsonWayAndKeepsOtherCharacters)
{
    // Quote, backslash and tab are escaped as JSON requires. "é" passes as itself, and parsing the
    // JSON back gives its UTF-8 bytes.
    const QString json =
        TmyHttpclass::makesoundconfig(QStringLiteral("cmn-CN-Standard-B"), QStringLiteral("1"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("a\"b\\c\td é"));
    EXPECT_TRUE(json.contains(QStringLiteral(R"("language":"cmn-CN")")));
    EXPECT_TRUE(json.endsWith(QStringLiteral(R"("Voice_Profiles":"a\"b\\c\td é"})"))) << json.toStdString();
    const auto parsed = nlohmann::json::parse(json.toStdString());
    EXPECT_EQ(parsed.at("Voice_Profiles").get<std::string>(), "a\"b\\c\td \xC3\xA9");
}

TEST(Makesoundconfig, ShortVoiceNameKeepsWhatItHas)
{
    // A name without a hyphen becomes the whole language, and all eleven members are still written
    // when rate, gain, pitch and profile are empty.
    const auto parsed = nlohmann::json::parse(
        TmyHttpclass::makesoundconfig(QStringLiteral("en"), QString(), QString(), QString(), QString()).toStdString());
    EXPECT_EQ(parsed.at("language"), "en");
    EXPECT_EQ(parsed.size(), 11u);
}

// A QString and the exact text encodeurl must turn it into.
struct EncodeCase
{
    QString url;
    const char *wire;
};

class EncodeurlTest : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(EncodeurlTest, EncodesOnlyWhatMayNotStandInAUrl)
{
    EXPECT_EQ(TmyHttpclass::encodeurl(GetParam().url).toStdString(), GetParam().wire);
}

// Characters outside ASCII are escaped byte by byte in UTF-8, so U+1F600 becomes four escapes and
// not two for its surrogate pair. A '%' is never escaped again, even in "%zz".
INSTANTIATE_TEST_SUITE_P(
    Characters, EncodeurlTest,
    ::testing::Values(EncodeCase{QStringLiteral("http://h:1/p/?a=b c"), "http://h:1/p/?a=b%20c"},
                      EncodeCase{QStringLiteral(R"({"a":"<|>"})"), "%7B%22a%22:%22%3C%7C%3E%22%7D"},
                      EncodeCase{QStringLiteral("\\^`"), "%5C%5E%60"},
                      EncodeCase{QStringLiteral("\t\n\x7f"), "%09%0A%7F"},
                      EncodeCase{QStringLiteral("é\u65e5\U0001F600"), "%C3%A9%E6%97%A5%F0%9F%98%80"},
                      // Reserved, unreserved and existing escapes pass unchanged.
                      EncodeCase{QStringLiteral(":/?#[]@!$&'()*+,;=-._~%41%zz"), ":/?#[]@!$&'()*+,;=-._~%41%zz"},
                      EncodeCase{QStringLiteral("AZaz09"), "AZaz09"}));

// A raw reply body, its Content-Type value and the text decodereply must give for them.
struct CharsetCase
{
    QByteArray body;
    QByteArray contentType;
    QString text;
};

class DecodereplyTest : public ::testing::TestWithParam<CharsetCase>
{
};

TEST_P(DecodereplyTest, UsesTheDeclaredCharset)
{
    EXPECT_EQ(TmyHttpclass::decodereply(GetParam().body, GetParam().contentType), GetParam().text);
}

// The charset parameter is found with or without quotes, spaces or upper case. With no charset, or
// a charset that is not recognised, the body is read as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Charsets, DecodereplyTest,
    ::testing::Values(CharsetCase{"caf\xe9", "text/plain; charset=ISO-8859-1", QStringLiteral("café")},
                      CharsetCase{"\x80 5", "text/plain;charset=windows-1252", QStringLiteral("€ 5")},
                      CharsetCase{"\x93\xfa\x96\x7b", "text/plain; charset=Shift_JIS", QStringLiteral("日本")},
                      CharsetCase{"caf\xc3\xa9", "text/plain; charset=\"utf-8\"", QStringLiteral("café")},
                      CharsetCase{"caf\xc3\xa9", "application/json", QStringLiteral("café")},
                      CharsetCase{"caf\xc3\xa9", "", QStringLiteral("café")},
                      CharsetCase{"caf\xc3\xa9", "text/plain; CHARSET=x-no-such-charset", QStringLiteral("café")}));

// failed marks a reply that could not be read; record says whether a record came out. Empty text
// and JSON null give neither.
struct ReadCase
{
    QString text;
    bool failed;
    bool record;
};

class ReadreplyTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadreplyTest, TellsRecordNothingAndFailureApart)
{
    const auto r = readreply<TGooglespeech>(GetParam().text);
    EXPECT_EQ(r.failed, GetParam().failed);
    EXPECT_EQ(r.record.has_value(), GetParam().record);
}

// Only a JSON object gives a record. Arrays, numbers, strings, bare words, broken JSON and a lone
// space fail, while null with whitespace around it does not.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadreplyTest,
    ::testing::Values(ReadCase{QString(), false, false}, ReadCase{QStringLiteral("null"), false, false},
                      ReadCase{QStringLiteral(" null\n"), false, false}, ReadCase{QStringLiteral("{}"), false, true},
                      ReadCase{QStringLiteral("error"), true, false},
                      ReadCase{QStringLiteral("<html></html>"), true, false},
                      ReadCase{QStringLiteral("{\"code\":"), true, false},
                      ReadCase{QStringLiteral("[{\"code\":\"10000\"}]"), true, false},
                      ReadCase{QStringLiteral("42"), true, false}, ReadCase{QStringLiteral("\"10000\""), true, false},
                      ReadCase{QStringLiteral(" "), true, false}));

TEST(Readreply, FillsFieldsByNameWithoutRegardToCase)
{
    // Member names match field names whatever their case. Members the type lacks, nested values
    // included, are skipped, and fields with no member stay empty.
    const auto speech = readreply<TGooglespeech>(
        QStringLiteral(R"({"Code":"10000","MSG":"fine","aUdIo":"QUJD","extra":{"a":[1,2]},"voice":"x"})"));
    ASSERT_TRUE(speech.record);
    EXPECT_EQ(speech.record->code, QStringLiteral("10000"));
    EXPECT_EQ(speech.record->msg, QStringLiteral("fine"));
    EXPECT_EQ(speech.record->audio, QStringLiteral("QUJD"));

    const auto reset =
        readreply<TuserResetFirst>(QStringLiteral(R"({"VerityDateTime":"2024-01-01 10:00","code":"1"})"));
    ASSERT_TRUE(reset.record);
    EXPECT_EQ(reset.record->veritydatetime, QStringLiteral("2024-01-01 10:00"));
    EXPECT_EQ(reset.record->code, QStringLiteral("1"));
    EXPECT_TRUE(reset.record->msg.isEmpty());

    const auto signin = readreply<TGooglesignupFirst>(QStringLiteral(R"({"mytoken":"tök","msg":"ü"})"));
    ASSERT_TRUE(signin.record);
    EXPECT_EQ(signin.record->mytoken, QStringLiteral("tök"));
    EXPECT_EQ(signin.record->msg, QStringLiteral("ü"));
    EXPECT_TRUE(signin.record->code.isEmpty());
}

TEST(Readreply, TakesOtherValuesInTheirTextForm)
{
    // A number or a boolean is stored as its JSON text, and null leaves the field empty.
    const auto r = readreply<TGooglesignupFirst>(QStringLiteral(R"({"code":10000,"msg":null,"mytoken":true})"));
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->code, QStringLiteral("10000"));
    EXPECT_TRUE(r.record->msg.isEmpty());
    EXPECT_EQ(r.record->mytoken, QStringLiteral("true"));
}

} // namespace
