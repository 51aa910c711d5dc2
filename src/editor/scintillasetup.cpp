/*
 * Configures a QScintilla control through raw Scintilla messages and wraps a few of its
 * operations. setupscintilla chooses the lexer, UTF-8, folding, margins, fold markers and a fixed
 * style table, calling setstyle once per row, and setstyle packs its colours with scintillaColour.
 * setScintillaText sends UTF-8 bytes, which matches the code page that setupscintilla selects, so
 * setup should run first.
 */
#include "editor/scintillasetup.h"

#include <Qsci/qsciscintilla.h>

namespace {

using Sci = QsciScintillaBase;

constexpr int SCLEX_XML = 5;
constexpr int SC_CP_UTF8 = 65001;
constexpr int SC_WRAP_WHITESPACE = 3;

// One row of the style table, where only the foreground and the weight vary; background, font and
// size are the same for every row.
struct StyleRow {
    int style;
    QColor fore;
    bool bold;
};

} // namespace

// Red goes in the low byte and blue in the high byte, so navy (0, 0, 128) gives 128 << 16 =
// 0x800000. Alpha is dropped.
long scintillaColour(const QColor &colour)
{
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

void setstyle(QsciScintilla *editor, int style, const QColor &fore, const QColor &back, bool bold, bool italic,
              bool underline, const QString &fontName, int size)
{
    editor->SendScintilla(Sci::SCI_STYLESETBACK, style, scintillaColour(back));
    editor->SendScintilla(Sci::SCI_STYLESETFORE, style, scintillaColour(fore));
    editor->SendScintilla(Sci::SCI_STYLESETFONT, style, fontName.toUtf8().constData());
    editor->SendScintilla(Sci::SCI_STYLESETSIZE, style, size);
    editor->SendScintilla(Sci::SCI_STYLESETBOLD, style, long(bold));
    editor->SendScintilla(Sci::SCI_STYLESETITALIC, style, long(italic));
    editor->SendScintilla(Sci::SCI_STYLESETUNDERLINE, style, long(underline));
}

void setupscintilla(QsciScintilla *editor, const QColor &windowColour)
{
    editor->SendScintilla(Sci::SCI_SETLEXER, SCLEX_XML);
    editor->SendScintilla(Sci::SCI_SETCODEPAGE, SC_CP_UTF8);
    editor->SendScintilla(Sci::SCI_SETPROPERTY, "fold", "1");
    editor->SendScintilla(Sci::SCI_SETPROPERTY, "fold.html", "1");

    editor->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 1, 0L);
    editor->SendScintilla(Sci::SCI_SETMARGINTYPEN, 1, long(Sci::SC_MARGIN_SYMBOL));
    editor->SendScintilla(Sci::SCI_SETMARGINMASKN, 1, long(Sci::SC_MASK_FOLDERS));
    editor->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 0, 40L);
    editor->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 1, 20L);

    const int markers[7][2] = {
        {Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_PLUS},          {Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_MINUS},
        {Sci::SC_MARKNUM_FOLDEREND, Sci::SC_MARK_EMPTY},      {Sci::SC_MARKNUM_FOLDERMIDTAIL, Sci::SC_MARK_EMPTY},
        {Sci::SC_MARKNUM_FOLDEROPENMID, Sci::SC_MARK_EMPTY},  {Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_EMPTY},
        {Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_EMPTY},
    };
    // Only the closed and open fold points get a symbol, plus and minus; the other five fold
    // markers draw nothing.
    for (const auto &m : markers)
        editor->SendScintilla(Sci::SCI_MARKERDEFINE, m[0], long(m[1]));
    // Clicks on margin 1 are then reported to the program, and ScintillaMarginClick toggles the
    // fold of the clicked line.
    editor->SendScintilla(Sci::SCI_SETMARGINSENSITIVEN, 1, 1L);

    const QColor black(0, 0, 0), purple(128, 0, 128), red(255, 0, 0), navy(0, 0, 128), blue(0, 0, 255),
        teal(0, 128, 128);
    const StyleRow styles[] = {
        {0, black, false},  {1, purple, true},  {2, red, false},    {3, navy, false},  {4, red, false},
        {5, blue, false},   {6, blue, false},   {7, blue, false},   {8, black, false}, {9, teal, false},
        {10, purple, false}, {11, purple, false}, {17, teal, false},
    };
    // Every listed style gets the window colour as background and Courier New at 10 points, never
    // italic or underlined; styles 12 to 16 are not set here.
    for (const StyleRow &row : styles)
        setstyle(editor, row.style, row.fore, windowColour, row.bold, false, false, QStringLiteral("Courier New"), 10);

    editor->SendScintilla(Sci::SCI_SETWRAPMODE, SC_WRAP_WHITESPACE);
}

// Zoom moves in steps of 3: from 45 it goes to 48, and from 47 it refuses because 50 is not below
// 50.
bool zoomIn(QsciScintilla *editor)
{
    const long level = editor->SendScintilla(Sci::SCI_GETZOOM);
    if (level + 3 >= 50)
        return false;
    editor->SendScintilla(Sci::SCI_SETZOOM, level + 3);
    return true;
}

// From -7 it goes to -10; from -8 it refuses because -11 is below -10.
bool zoomOut(QsciScintilla *editor)
{
    const long level = editor->SendScintilla(Sci::SCI_GETZOOM);
    if (level - 3 < -10)
        return false;
    editor->SendScintilla(Sci::SCI_SETZOOM, level - 3);
    return true;
}

QString scintillaText(const QsciScintilla *editor)
{
    return editor->text();
}

void setScintillaText(QsciScintilla *editor, const QString &text)
{
    editor->SendScintilla(Sci::SCI_SETTEXT, 0UL, text.toUtf8().constData());
}
