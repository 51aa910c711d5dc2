/*
 * Holds the shared table of attribute cases as a function-local static. Each case names an SSML
 * element, gives its attributes as "name=value" rows and states the tag content expected back. The
 * rows may come in any order, may leave a value empty and may leave a row out. The expected text
 * always lists attributes in the element's fixed order, trimmed and XML-escaped, with values that
 * are unknown, clamped or defaulted already resolved. Both test suites read the same vector, so
 * one edit here changes what both of them expect.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Grid rows in, new tag content out: one table that the rule tests run
// through the plain attribute classes and the widget tests through the real
// dialogs (setattibutes, then genattibute without touching a control).
struct AttributeCase
{
    // Row label, passed straight to QTest::newRow, which takes a C string.
    const char *name;
    // Element tag name that createAttributeDialog uses to pick the dialog class.
    QString element;
    // Attribute rows in "name=value" form, split on the first '='. An empty value such as
    // "detail=" counts as unset, and names match without regard to case ("Interpret-As=Ordinal").
    QStringList rows;
    // Expected genattibute output: the element name followed by its attributes, or the bare name
    // when none is written ("media"). Break content carries its own trailing "/".
    QString content;
};

// Inline, so every file that includes the header shares one definition. The static vector is built
// once on the first call; C++11 makes that first initialisation thread-safe.
inline const std::vector<AttributeCase> &attributeCases()
{
    // Several rows encode rounding and limits worth knowing before editing. "time=2.5s" expects
    // "2s" because halves go to the even neighbour. "rate=150%" expects "100%" and
    // "soundLevel=60dB" expects "+40dB" because values are clamped to the control's limits.
    // "rate=default" matches no item because the rate list holds "default " with a trailing space.
    // "+10%" pitch loses its sign, while dB and st values keep or gain one ("0dB" becomes "+0dB").
    static const std::vector<AttributeCase> cases = {
        // say-as
        {"sayas date",
         "say-as",
         {"interpret-as=date", "format=yyyymmdd", "detail=1"},
         R"(say-as interpret-as="date" format="yyyymmdd" detail="1")"},
        {"sayas time without detail",
         "say-as",
         {"interpret-as=time", "format=hms12", "detail="},
         R"(say-as interpret-as="time" format="hms12")"},
        {"sayas detail not in list",
         "say-as",
         {"interpret-as=date", "format=dmy", "detail=3"},
         R"(say-as interpret-as="date" format="dmy")"},
        {"sayas telephone",
         "say-as",
         {"interpret-as=telephone", "format=1"},
         R"(say-as interpret-as="telephone" format="1")"},
        {"sayas telephone writes no detail",
         "say-as",
         {"interpret-as=telephone", "format=39", "detail=2"},
         R"(say-as interpret-as="telephone" format="39")"},
        {"sayas cardinal", "say-as", {"interpret-as=cardinal"}, R"(say-as interpret-as="cardinal")"},
        {"sayas kind and name ignore case", "say-as", {"Interpret-As=Ordinal"}, R"(say-as interpret-as="ordinal")"},
        {"sayas unknown kind chooses nothing", "say-as", {"interpret-as=spell-out"}, R"(say-as interpret-as="")"},
        {"sayas format trimmed and escaped",
         "say-as",
         {"interpret-as=date", "format=  d&m\"<y ", "detail=2"},
         R"(say-as interpret-as="date" format="d&amp;m&quot;&lt;y" detail="2")"},

        // emphasis
        {"emphasis moderate", "emphasis", {"level=moderate"}, R"(emphasis level="moderate")"},
        {"emphasis without level", "emphasis", {}, R"(emphasis level="strong")"},
        {"emphasis empty level", "emphasis", {"level="}, R"(emphasis level="strong")"},
        {"emphasis spaces and case", "emphasis", {"level= Re duced "}, R"(emphasis level="reduced")"},
        {"emphasis unknown level", "emphasis", {"level=loud"}, R"(emphasis level="strong")"},

        // sub
        {"sub alias", "sub", {"alias=World Wide Web Consortium"}, R"(sub alias="World Wide Web Consortium")"},
        {"sub alias escaped and trimmed",
         "sub",
         {"alias= Tom & Jerry <3 \"x\" "},
         R"(sub alias="Tom &amp; Jerry &lt;3 &quot;x&quot;")"},
        {"sub without alias", "sub", {}, R"(sub alias="")"},

        // break
        {"break 200ms", "break", {"time=200ms", "strength="}, R"(break time="200ms"/)"},
        {"break 1.5s rounds to 2", "break", {"time=1.5s", "strength="}, R"(break time="2s"/)"},
        {"break 2.5s rounds to even 2", "break", {"time=2.5s", "strength="}, R"(break time="2s"/)"},
        {"break minutes fall back to 200ms", "break", {"time=2min", "strength="}, R"(break time="200ms"/)"},
        {"break no time, weak", "break", {"time=", "strength=weak"}, R"(break time="200ms" strength="weak"/)"},
        {"break zero time, strength only", "break", {"time=0ms", "strength=x-strong"}, R"(break strength="x-strong"/)"},
        {"break unreadable ms", "break", {"time=abcms", "strength="}, R"(break time="200ms"/)"},
        {"break unreadable s keeps s", "break", {"time=xs", "strength="}, R"(break time="200s"/)"},
        {"break negative", "break", {"time=-3ms", "strength="}, R"(break time="-3ms"/)"},
        {"break strength case and spaces",
         "break",
         {"time=500ms", "strength= Str ong"},
         R"(break time="500ms" strength="strong"/)"},
        {"break unknown strength", "break", {"time=500ms", "strength=loud"}, R"(break time="500ms"/)"},

        // prosody
        {"prosody slow -2st", "prosody", {"rate=slow", "pitch=-2st", "volume="}, R"(prosody rate="slow" pitch="-2st")"},
        {"prosody +10% loses its sign", "prosody", {"rate=", "pitch=+10%", "volume="}, R"(prosody pitch="10%")"},
        {"prosody +6dB", "prosody", {"rate=", "pitch=", "volume=+6dB"}, R"(prosody volume="+6dB")"},
        {"prosody 0dB written +0dB", "prosody", {"rate=", "pitch=", "volume=0dB"}, R"(prosody volume="+0dB")"},
        {"prosody 150Hz not written", "prosody", {"rate=slow", "pitch=150Hz", "volume="}, R"(prosody rate="slow")"},
        {"prosody rate default matches no item",
         "prosody",
         {"rate=default", "pitch=low", "volume="},
         R"(prosody pitch="low")"},
        {"prosody rate 80%", "prosody", {"rate=80%", "pitch=", "volume="}, R"(prosody rate="80%")"},
        {"prosody rate whole number, half to even",
         "prosody",
         {"rate=80.5%", "pitch=", "volume="},
         R"(prosody rate="80%")"},
        {"prosody rate above its limit", "prosody", {"rate=150%", "pitch=", "volume="}, R"(prosody rate="100%")"},
        {"prosody semitones limit", "prosody", {"rate=", "pitch=+30st", "volume="}, R"(prosody pitch="+20st")"},
        {"prosody decimals",
         "prosody",
         {"rate=", "pitch=-0.5st", "volume=-6.25dB"},
         R"(prosody pitch="-0.5st" volume="-6.25dB")"},
        {"prosody keywords in order",
         "prosody",
         {"volume=X-LOUD", "pitch=x-high", "rate=x-fast"},
         R"(prosody rate="x-fast" pitch="x-high" volume="x-loud")"},
        {"prosody db must be dB", "prosody", {"rate=fast", "pitch=", "volume=+6db"}, R"(prosody rate="fast")"},
        {"prosody spaces removed",
         "prosody",
         {"rate= 9 0 %", "pitch= hi gh", "volume="},
         R"(prosody rate="90%" pitch="high")"},

        // audio
        {"audio src only",
         "audio",
         {"src=https://example.test/cat.ogg",
          "clipBegin=", "clipEnd=", "speed=", "repeatCount=", "repeatDur=", "soundLevel="},
         R"(audio src="https://example.test/cat.ogg")"},
        {"audio durations",
         "audio",
         {"src=a.ogg", "clipBegin=2s", "clipEnd=2min", "repeatDur=1h"},
         R"(audio src="a.ogg" clipBegin="2s" clipEnd="2min" repeatDur="1h")"},
        {"audio bare number is seconds, ms kept",
         "audio",
         {"src=a.ogg", "clipBegin=10", "clipEnd=250ms"},
         R"(audio src="a.ogg" clipBegin="10s" clipEnd="250ms")"},
        {"audio speed 75%", "audio", {"src=a.ogg", "speed=75%"}, R"(audio src="a.ogg" speed="75%")"},
        {"audio speed 100 not written", "audio", {"src=a.ogg", "speed=100"}, R"(audio src="a.ogg")"},
        {"audio unreadable speed is 100", "audio", {"src=a.ogg", "speed=fast"}, R"(audio src="a.ogg")"},
        {"audio speed 0 is written", "audio", {"src=a.ogg", "speed=0%"}, R"(audio src="a.ogg" speed="0%")"},
        {"audio repeatCount 1 not written", "audio", {"src=a.ogg", "repeatCount=1"}, R"(audio src="a.ogg")"},
        {"audio repeatCount 3", "audio", {"src=a.ogg", "repeatCount=3"}, R"(audio src="a.ogg" repeatCount="3")"},
        {"audio repeatCount half to even",
         "audio",
         {"src=a.ogg", "repeatCount=2.5"},
         R"(audio src="a.ogg" repeatCount="2")"},
        {"audio soundLevel -6.5dB",
         "audio",
         {"src=a.ogg", "soundLevel=-6.5dB"},
         R"(audio src="a.ogg" soundLevel="-6.5dB")"},
        {"audio soundLevel +6dB", "audio", {"src=a.ogg", "soundLevel=+6dB"}, R"(audio src="a.ogg" soundLevel="+6dB")"},
        {"audio soundLevel 0 not written", "audio", {"src=a.ogg", "soundLevel=0dB"}, R"(audio src="a.ogg")"},
        {"audio soundLevel limit",
         "audio",
         {"src=a.ogg", "soundLevel=60dB"},
         R"(audio src="a.ogg" soundLevel="+40dB")"},
        {"audio three repeat attributes in order",
         "audio",
         {"soundLevel=6", "repeatDur=10s", "repeatCount=3", "src=a.ogg"},
         R"(audio src="a.ogg" repeatCount="3" repeatDur="10s" soundLevel="+6dB")"},
        {"audio src escaped",
         "audio",
         {"src=https://x.test/a.ogg?a=1&b=\"2\""},
         R"(audio src="https://x.test/a.ogg?a=1&amp;b=&quot;2&quot;")"},
        {"audio decimals",
         "audio",
         {"src=a.ogg", "clipBegin=0.25s", "speed=62.5%"},
         R"(audio src="a.ogg" clipBegin="0.25s" speed="62.5%")"},

        // media
        {"media id and begin",
         "media",
         {"xml:id=question", "begin=0.5s",
          "end=", "repeatCount=", "repeatDur=", "soundLevel=", "fadeInDur=", "fadeOutDur="},
         R"(media xml:id="question" begin="0.5s")"},
        {"media every field empty",
         "media",
         {"xml:id=", "begin=", "end=", "repeatCount=", "repeatDur=", "soundLevel=", "fadeInDur=", "fadeOutDur="},
         "media"},
        {"media no rows", "media", {}, "media"},
        {"media every field",
         "media",
         {"xml:id= q1 ", "begin= 1s", "end=q1.end+1s", "repeatCount=3", "repeatDur=2min", "soundLevel=-3dB",
          "fadeInDur=500ms", "fadeOutDur=1.5s"},
         R"(media xml:id="q1" begin="1s" end="q1.end+1s" repeatCount="3" repeatDur="2min" soundLevel="-3dB" fadeInDur="500ms" fadeOutDur="1.5s")"},
        {"media typed text escaped", "media", {"begin=a<b", "end=x&y"}, R"(media begin="a&lt;b" end="x&amp;y")"},
    };
    // The reference stays valid for the whole run because the vector is static.
    return cases;
}
