// The element description pages: one per element name, shown by a
// QTextBrowser, each with an example that is well-formed SSML.
#include "ssml/classpasexml.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

class TestSsmlPages : public QObject
{
    Q_OBJECT

private slots:
    // One data row per element name, twelve in all, each naming its page.
    void pageDescribesItsElement_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n : {"speak", "say-as", "break", "emphasis", "prosody", "s", "p", "audio", "sub", "par", "seq",
                              "media"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }

    void pageDescribesItsElement()
    {
        QFETCH(QString, name);
        // Pages are found by element name plus ".html" in the directory that the path macro names.
        const QString path = QStringLiteral(VOXTRELLIS_HTMLS_DIR "/") + name + QStringLiteral(".html");
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QString html = QString::fromUtf8(f.readAll());

        QTextBrowser browser;
        browser.setSource(QUrl::fromLocalFile(path));
        // QTRY_VERIFY polls until the browser has filled the document or its timeout runs out.
        QTRY_VERIFY(!browser.document()->isEmpty());
        // The page title must begin with the element name followed by a space.
        QVERIFY(browser.documentTitle().startsWith(name + QLatin1Char(' ')));
        const QString shown = browser.toPlainText();
        // The page must show the element as "<name>" in its text, with "Attributes" and "Example"
        // sections.
        QVERIFY(shown.contains(QLatin1Char('<') + name + QLatin1Char('>')));
        QVERIFY(shown.contains(QLatin1String("Attributes")));
        QVERIFY(shown.contains(QLatin1String("Example")));

        // The example is a document the program itself accepts.
        const QRegularExpression pre(QStringLiteral("<pre>(.*?)</pre>"), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = pre.match(html);
        QVERIFY(m.hasMatch());
        QString example = m.captured(1);
        // "&amp;" is replaced last, so an escaped "&amp;lt;" becomes "&lt;" and not '<'.
        example.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&#x27;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        QVERIFY(example.contains(QLatin1Char('<') + name));
        classPaseXml parser;
        int pos = 0;
        // An empty message from the program's own check means the example is well-formed; it must
        // also open with a plain speak tag.
        QCOMPARE(parser.checkxmlerror(example, pos), QString());
        QVERIFY(example.startsWith(QLatin1String("<speak>")));
    }
};

QTEST_MAIN(TestSsmlPages)
#include "test_ssmlpages.moc"
