// The element attribute grid and its model, offscreen.
#include "ssml/classpasexml.h"
#include "ssml/classssmleleement.h"
#include "ssml/keyvaluegrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test function gets a window, grid and model built afresh by init and dropped by cleanup, so
// no rows or element name carry over between tests.
class TestSsmlGrid : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function. The model is built on the grid, so loading an
    // element into the model is what fills the grid. Showing the window lets the grid take focus
    // and key clicks.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_grid = createValueListEditor1(m_window.get());
        m_model = std::make_unique<classSSMLEleement>(m_grid);
        m_window->show();
    }
    // Qt Test runs this after every test function. The model is released first, while the grid it
    // was built on still exists, and the window goes last.
    void cleanup()
    {
        m_model.reset();
        m_window.reset();
    }

    // Pins the grid as createValueListEditor1 sets it up: its object name, two columns headed
    // "attribute" and "Value", a first column 150 pixels wide, no frame, no rows before any
    // element is loaded, and enabled.
    void gridLooksAsItShould()
    {
        QCOMPARE(m_grid->objectName(), QStringLiteral("ValueListEditor1"));
        QCOMPARE(m_grid->columnCount(), 2);
        QCOMPARE(m_grid->horizontalHeaderItem(0)->text(), QStringLiteral("attribute"));
        QCOMPARE(m_grid->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
        QCOMPARE(m_grid->columnWidth(0), 150);
        QCOMPARE(m_grid->frameShape(), QFrame::NoFrame);
        QCOMPARE(m_grid->rowCount(), 0);
        QVERIFY(m_grid->isEnabled());
    }

    // Each row gives a text, a caret as a character index inside an opening tag, the expected
    // element name and the expected grid lines as "name=value". The lines follow a fixed attribute
    // order per element rather than the tag's order. Attributes the tag lacks are listed with an
    // empty value, and attributes the element has no row for are left out.
    void rowsFollowTheElement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");

        // The '<' is at index 3, so caret 5 falls on the "r" of "break". Strength is absent from
        // the tag and shows empty after time.
        QTest::newRow("break") << R"(Hi <break time="200ms"/> there)" << 5 << "break"
                               << QStringList{"time=200ms", "strength="};
        QTest::newRow("say-as date") << R"(<say-as interpret-as="date" format="yyyymmdd" detail="1">1960</say-as>)"
                                     << 3 << "say-as"
                                     << QStringList{"interpret-as=date", "format=yyyymmdd", "detail=1"};
        // The tag has format before interpret-as, yet the lines come out as interpret-as, format,
        // detail, as in the date case.
        QTest::newRow("say-as time, attribute order differs")
            << R"(<say-as format="hms12" interpret-as="time">2:30pm</say-as>)" << 3 << "say-as"
            << QStringList{"interpret-as=time", "format=hms12", "detail="};
        // For say-as, the set of rows depends on the interpret-as value: date and time give three,
        // telephone two and cardinal one.
        QTest::newRow("say-as telephone") << R"(<say-as interpret-as="telephone" format="1">781</say-as>)" << 3
                                          << "say-as" << QStringList{"interpret-as=telephone", "format=1"};
        QTest::newRow("say-as cardinal") << R"(<say-as interpret-as="cardinal">12345</say-as>)" << 3 << "say-as"
                                         << QStringList{"interpret-as=cardinal"};
        // The attribute name written in capitals is still read and shown in lower case. The value
        // "Date" keeps its capital and does not get the date rows, so format is not shown.
        QTest::newRow("Date with a capital D, name in capitals")
            << R"(<say-as INTERPRET-AS="Date" format="dmy">1</say-as>)" << 3 << "say-as"
            << QStringList{"interpret-as=Date"};
        // The xml:lang attribute has no prosody row and is dropped.
        QTest::newRow("prosody without its unknown attribute")
            << R"(<prosody xml:lang="en" pitch="-2st" rate="slow">x</prosody>)" << 3 << "prosody"
            << QStringList{"rate=slow", "pitch=-2st", "volume="};
        QTest::newRow("emphasis") << R"(<emphasis level="strong">x</emphasis>)" << 3 << "emphasis"
                                  << QStringList{"level=strong"};
        // The attribute reader decodes "&amp;", so the grid shows a bare '&'.
        QTest::newRow("sub") << R"(<sub alias="World &amp; Web">W</sub>)" << 3 << "sub"
                             << QStringList{"alias=World & Web"};
        QTest::newRow("audio") << R"(<audio src="a.ogg" soundLevel="+3dB" clipBegin="1s"/>)" << 3 << "audio"
                               << QStringList{"src=a.ogg", "clipBegin=1s",  "clipEnd=",     "speed=",
                                              "repeatCount=", "repeatDur=", "soundLevel=+3dB"};
        QTest::newRow("media") << R"(<media xml:id="question" begin="0.5s">x</media>)" << 3 << "media"
                               << QStringList{"xml:id=question", "begin=0.5s", "end=",        "repeatCount=",
                                              "repeatDur=",      "soundLevel=", "fadeInDur=", "fadeOutDur="};
        QTest::newRow("p") << "<p>x</p>" << 1 << "p" << QStringList{};
        QTest::newRow("speak") << "<speak>x</speak>" << 2 << "speak" << QStringList{};
    }

    // Follows the path the element tracking takes. findclassName gives the name and the tag
    // bounds, openingtagtext cuts the tag out, and getattibuteslistfromxml returns 1 once it has
    // read the attributes. Finally getattibutesfromlist hands the name and the list to the model.
    void rowsFollowTheElement()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, name);
        QFETCH(QStringList, rows);

        // As the element tracking does it: scanner, tag text, attribute list, grid.
        classPaseXml parser;
        int start = 0, end = 0;
        QCOMPARE(parser.findclassName(text, caret, start, end), name);
        QStringList attrs;
        QCOMPARE(parser.getattibuteslistfromxml(openingtagtext(text, start, end), attrs), 1);
        // Disabling the grid first shows that loading an element turns it on again.
        m_grid->setEnabled(false);
        m_model->getattibutesfromlist(name, attrs);

        QCOMPARE(m_model->myclassname, name);
        // Just after loading nothing has been edited, so the old and new lists both equal the
        // lines shown.
        QCOMPARE(m_model->oldattibutelist, rows);
        QCOMPARE(m_model->newattibutelist, rows);
        QCOMPARE(m_grid->lines(), rows);
        QVERIFY(m_grid->isEnabled());
        for (int row = 0; row < m_grid->rowCount(); ++row) {
            QVERIFY(!(m_grid->item(row, 0)->flags() & Qt::ItemIsEditable));
            QVERIFY(m_grid->isRowReadOnly(row));
        }
    }

    // One attribute gives two rows because break always shows time and strength. Loading p
    // afterwards must clear them and leave no old list.
    void aParagraphAfterABreakShowsNoRows()
    {
        m_model->getattibutesfromlist(QStringLiteral("break"), {QStringLiteral("time=200ms")});
        QCOMPARE(m_grid->rowCount(), 2);
        m_model->getattibutesfromlist(QStringLiteral("p"), {});
        QCOMPARE(m_grid->rowCount(), 0);
        QCOMPARE(m_model->myclassname, QStringLiteral("p"));
        QVERIFY(m_model->oldattibutelist.isEmpty());
    }

    // F2, typed characters and Return reach the grid with the value cell current, and then edit()
    // is called directly. Neither path may open an editor or change the value.
    void valuesCannotBeTyped()
    {
        m_model->getattibutesfromlist(QStringLiteral("break"), {QStringLiteral("time=200ms")});
        m_grid->setFocus();
        m_grid->setCurrentCell(0, 1);
        QTest::keyClick(m_grid, Qt::Key_F2);
        QTest::keyClicks(m_grid, QStringLiteral("999"));
        QTest::keyClick(m_grid, Qt::Key_Return);
        // Besides silencing the warning that QAbstractItemView::edit prints when it cannot open an
        // editor, ignoreMessage fails the test if that warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        m_grid->edit(m_grid->model()->index(0, 1));
        // No cell editor was opened.
        const auto editors = m_grid->findChildren<QLineEdit *>();
        // An editor widget may exist as a hidden child, so the check is that none is visible.
        for (const QLineEdit *e : editors)
            QVERIFY(!e->isVisible());
        QCOMPARE(m_grid->valueAt(0), QStringLiteral("200ms"));
        // The key lookup ignores case, so "TIME" finds the time row.
        QCOMPARE(m_grid->value(QStringLiteral("TIME")), QStringLiteral("200ms"));
    }

    // setempty returns an empty string and forgets the element name, but it leaves the grid rows
    // as they were.
    void setemptyForgetsTheNameAndKeepsTheRows()
    {
        m_model->getattibutesfromlist(QStringLiteral("sub"), {QStringLiteral("alias=x")});
        QCOMPARE(m_model->setempty(), QString());
        QCOMPARE(m_model->myclassname, QString());
        QCOMPARE(m_grid->rowCount(), 1);
    }

    // Uses a grid of its own, with the header texts given to the constructor, so nothing here
    // depends on the model.
    void keyValueGridLooksUpKeysWithoutRegardToCase()
    {
        KeyValueGrid grid(QStringLiteral("Key"), QStringLiteral("Value"));
        grid.appendRow(QStringLiteral("Language"), QStringLiteral("en-US"));
        // appendRow returns the new row's index. Passing false leaves the row editable; rows
        // appended without it are read-only, as row 0 shows.
        const int editable = grid.appendRow(QStringLiteral("Note"), QString(), false);
        QCOMPARE(grid.findRow(QStringLiteral("LANGUAGE")), 0);
        QCOMPARE(grid.findRow(QStringLiteral("missing")), -1);
        QCOMPARE(grid.value(QStringLiteral("language")), QStringLiteral("en-US"));
        QCOMPARE(grid.value(QStringLiteral("missing")), QString());
        QVERIFY(grid.isRowReadOnly(0));
        QVERIFY(!grid.isRowReadOnly(editable));

        // setValue on a key that exists, in any case, changes that row and keeps the key as first
        // written. On an unknown key it appends a read-only row, here row 2.
        grid.setValue(QStringLiteral("language"), QStringLiteral("fr-FR"));
        grid.setValue(QStringLiteral("Pitch"), QStringLiteral("1.5"));
        QCOMPARE(grid.lines(), (QStringList{"Language=fr-FR", "Note=", "Pitch=1.5"}));
        QVERIFY(grid.isRowReadOnly(2));
        // clearRows removes the rows but keeps the header items.
        grid.clearRows();
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("Key"));
    }

private:
    std::unique_ptr<QWidget> m_window;
    // Raw pointer returned by createValueListEditor1; the fixture never deletes it itself.
    KeyValueGrid *m_grid = nullptr;
    std::unique_ptr<classSSMLEleement> m_model;
};

// QTEST_MAIN provides main and the application object the widgets need.
QTEST_MAIN(TestSsmlGrid)
#include "test_ssmlgrid.moc"
