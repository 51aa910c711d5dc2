// Speed of the SSML tools on a 1 MiB document.
//  - one element-tracking step (byte -> character index, element under the
//    caret, its tag text and attribute list) beside reading the document's text
//    out of the editor once;
//  - beautyxml and Minify beside "xmllint --format" on the same file.
#include "ssml/classpasexml.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs f the given number of times and returns the middle time in milliseconds; 201 runs give
// index 100.
double medianMs(int runs, const std::function<void()> &f)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A realistic document: paragraphs of sentences with every kind of element,
// some non-ASCII text, laid out one element per line.
QString makeDocument(qsizetype minBytes)
{
    // CRLF line ends, tabs and non-ASCII text, including an emoji that takes two UTF-16 units and
    // four UTF-8 bytes, make byte offsets and character indexes differ.
    const QString block = QStringLiteral(
        "\t<p>\r\n"
        "\t\t<s>Welcome to the weekly report, read by the café's own voice \u2014 naïve but clear.</s>\r\n"
        "\t\t<s>Sales rose by <say-as interpret-as=\"cardinal\">12345</say-as> units on "
        "<say-as interpret-as=\"date\" format=\"yyyymmdd\" detail=\"1\">1960-09-10</say-as>.</s>\r\n"
        "\t\t<break time=\"200ms\"/>\r\n"
        "\t\t<prosody rate=\"slow\" pitch=\"-2st\">Can you hear me now? \U0001F600</prosody>\r\n"
        "\t\t<emphasis level=\"moderate\">This is an important announcement</emphasis>\r\n"
        "\t\t<sub alias=\"World Wide Web Consortium\">W3C</sub> &amp; friends call "
        "<say-as interpret-as=\"telephone\" format=\"1\">(781) 771-7777</say-as>.\r\n"
        "\t\t<audio src=\"https://actions.google.com/sounds/v1/animals/cat_purr_close.ogg\">purr</audio>\r\n"
        "\t</p>\r\n");
    QString doc = QStringLiteral("<speak>\r\n");
    // Adds 64 blocks at a time until the UTF-8 size reaches minBytes, so the document can
    // overshoot by up to 64 blocks.
    while (doc.toUtf8().size() < minBytes)
        doc += block.repeated(64);
    // The caret's tag, near the end.
    doc += QStringLiteral("\t<p>Last words: <prosody rate=\"fast\" pitch=\"+1st\" volume=\"loud\">goodbye</prosody></p>\r\n"
                          "</speak>\r\n");
    return doc;
}

} // namespace

int main(int argc, char **argv)
{
    // Set unconditionally, before the QApplication is built, so the editor needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString doc = makeDocument(1024 * 1024);
    const QByteArray docUtf8 = doc.toUtf8();
    // The last "<prosody" is the final element's tag; adding 5 places the caret on the second "o"
    // of "prosody", inside the tag name.
    const int caretByte = static_cast<int>(docUtf8.lastIndexOf("<prosody") + 5);
    std::printf("document: %lld bytes, %lld UTF-16 units; caret at byte %d of %lld\n",
                static_cast<long long>(docUtf8.size()), static_cast<long long>(doc.size()), caretByte,
                static_cast<long long>(docUtf8.size()));

    QsciScintilla editor;
    editor.setUtf8(true);
    // UTF-8 mode makes the editor's buffer hold the same bytes as docUtf8, so caretByte is valid
    // in both.
    editor.setText(doc);

    QString text;
    const double readMs = medianMs(41, [&] { text = editor.text(); });
    // Checking the round trip ensures the timed read returned the whole document.
    if (text != doc) {
        std::fprintf(stderr, "the editor did not give back the document\n");
        return 1;
    }

    classPaseXml parser;
    int start = 0, end = 0;
    QStringList attrs;
    QString name;
    // Converts the byte offset to a character index, finds the element and its bounds, and reads
    // attributes only when an element was found.
    auto step = [&](QByteArrayView utf8) {
        const int c = utf8postocharindex(utf8, caretByte);
        name = parser.findclassName(text, c, start, end);
        if (!name.isEmpty())
            parser.getattibuteslistfromxml(openingtagtext(text, start, end), attrs);
    };
    // The editor's own buffer, without a copy.
    const auto *raw = reinterpret_cast<const char *>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // The length comes from the editor, so the view covers its whole buffer; the pointer stays
    // valid only while the text is not changed.
    const QByteArrayView rawView(raw, editor.SendScintilla(QsciScintillaBase::SCI_GETTEXTLENGTH));
    const double stepMs = medianMs(201, [&] { step(rawView); });
    // The caret's tag must be found as prosody with its three attributes (rate, pitch, volume)
    // before the figures mean anything.
    if (name != QLatin1String("prosody") || attrs.size() != 3) {
        std::fprintf(stderr, "tracking found %s with %lld attributes\n", qPrintable(name),
                     static_cast<long long>(attrs.size()));
        return 1;
    }
    // The same step, but each run also converts the whole text to UTF-8 first.
    const double stepCopyMs = medianMs(201, [&] { step(text.toUtf8()); });

    // Worst case for the backward scan: a caret at the end of plain text.
    const QString plain = QString(doc.size(), u'a') + QStringLiteral("<p>");
    // The plain text is ASCII, so byte size minus 4 is the last "a" just before "<p>"; the
    // backward scan then crosses all the "a"s without meeting a tag.
    const QByteArray plainUtf8 = plain.toUtf8();
    const double plainMs = medianMs(51, [&] {
        const int c = utf8postocharindex(plainUtf8, static_cast<int>(plainUtf8.size() - 4));
        name = parser.findclassName(plain, c, start, end);
    });

    std::printf("\nelement tracking (median)\n");
    std::printf("  read text out of the editor once     %8.3f ms\n", readMs);
    std::printf("  tracking step, editor's bytes         %8.3f ms   ratio %.2fx (goal <= 3x)\n", stepMs,
                stepMs / readMs);
    std::printf("  tracking step incl. text.toUtf8()     %8.3f ms   ratio %.2fx\n", stepCopyMs, stepCopyMs / readMs);
    std::printf("  scan back over 1 MiB of plain text    %8.3f ms   ratio %.2fx\n", plainMs, plainMs / readMs);

    // Formatters beside xmllint.
    QTemporaryDir dir;
    // xmllint reads the document from this file, so it formats the same bytes the parser formats.
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(docUtf8) != docUtf8.size())
        return 1;
    f.close();

    QString out;
    // Uses a tab as the indent; an empty result from either formatter ends the bench with exit
    // status 1.
    const double beautyMs = medianMs(9, [&] { out = parser.beautyxml(doc, QString(), QStringLiteral("\t")); });
    if (out.isEmpty())
        return 1;
    const double minifyMs = medianMs(9, [&] { out = parser.Minify(doc); });
    if (out.isEmpty())
        return 1;

    // Without xmllint, only the formatters' own times are printed and the exit status is 0.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    std::printf("\nformatters (median)\n");
    if (xmllint.isEmpty()) {
        std::printf("  xmllint not found: no reference\n");
        std::printf("  beautyxml %8.3f ms, Minify %8.3f ms\n", beautyMs, minifyMs);
        return 0;
    }
    // Each run starts a whole xmllint process and discards its output; waitForFinished(-1) waits
    // with no time limit.
    const double lintMs = medianMs(9, [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(xmllint, {QStringLiteral("--format"), path});
        p.waitForFinished(-1);
    });
    std::printf("  xmllint --format (whole process)      %8.3f ms\n", lintMs);
    std::printf("  beautyxml                             %8.3f ms   ratio %.2fx (goal <= 2x)\n", beautyMs,
                beautyMs / lintMs);
    std::printf("  Minify                                %8.3f ms   ratio %.2fx (goal <= 2x)\n", minifyMs,
                minifyMs / lintMs);
    return 0;
}
