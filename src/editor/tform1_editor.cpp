// The main window's editor commands, modes and status bar.

#include "app/appsettings.h"
#include "app/platform.h"
#include "app/tform1.h"
#include "editor/scintillasetup.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <cstdlib>

using Sci = QsciScintillaBase;

// These six forward straight to the control's own commands, and the control decides what each one
// does with the current selection.
void TForm1::actUndoExecute() { Scintilla->SendScintilla(Sci::SCI_UNDO); }
void TForm1::actRedoExecute() { Scintilla->SendScintilla(Sci::SCI_REDO); }
void TForm1::ActCutExecute() { Scintilla->SendScintilla(Sci::SCI_CUT); }
void TForm1::ActCopyExecute() { Scintilla->SendScintilla(Sci::SCI_COPY); }
void TForm1::ActPasteExecute() { Scintilla->SendScintilla(Sci::SCI_PASTE); }
void TForm1::ActselectallExecute() { Scintilla->SendScintilla(Sci::SCI_SELECTALL); }

// Removes the selection without copying it. Start is never above end, so with no selection the
// length is 0 and nothing changes.
void TForm1::ActdeleteExecute()
{
    const long start = Scintilla->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long end = Scintilla->SendScintilla(Sci::SCI_GETSELECTIONEND);
    Scintilla->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(start), end - start);
}

// The helpers' result is dropped, so at a zoom bound the command simply does nothing.
void TForm1::actZoominExecute() { zoomIn(Scintilla); }
void TForm1::actZoomoutExecute() { zoomOut(Scintilla); }
// Level 0 lies within both zoom bounds, so it can be reached from any level.
void TForm1::actRestoredefaultzoomExecute() { Scintilla->SendScintilla(Sci::SCI_SETZOOM, 0L); }

// The line is worked out for every margin, but only margin 1, the fold-symbol margin, toggles a
// fold.
void TForm1::ScintillaMarginClick(int position, int /*modifiers*/, int margin)
{
    const long line = Scintilla->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    if (margin == 1)
        Scintilla->SendScintilla(Sci::SCI_TOGGLEFOLD, static_cast<unsigned long>(line));
}

// Handles character 19 only, and returns true for it whether or not a save ran. actFilesaveUpdate
// runs first so that the enabled state compares the current text against savedtext.
bool TForm1::ScintillaKeyPress(int character)
{
    if (character != 19)
        return false;
    actFilesaveUpdate();
    if (actFilesave->isEnabled())
        actFilesaveExecute();
    return true;
}

QString TForm1::editorText() const
{
    return scintillaText(Scintilla);
}

void TForm1::setEditorText(const QString &text)
{
    setScintillaText(Scintilla, text);
}

// Tab 0 hides every SSML action, the menu, the separator, the tool button and page 0 of
// PageControl1. Any other tab shows them and brings page 0 to the front.
void TForm1::TabControl1Change()
{
    const bool ssml = TabControl1->currentIndex() != 0;
    for (QAction *a : {actspeak, actsayas, actsayasdate, actsayastime, actbreak, actemphasis, actprosody, acts, actp,
                       actaudio, actsub, actpar, actseq, actmedia, ActBeautifySSML, actMinifySSML, actCheckbasicsyntax})
        a->setVisible(ssml);
    SSMLelements1->menuAction()->setVisible(ssml);
    N1->setVisible(ssml);
    ToolButton32->setVisible(ssml);
    PageControl1->setTabVisible(0, ssml);
    if (ssml)
        PageControl1->setCurrentIndex(0);
}

// Length counts bytes in the UTF-8 document, so each é adds 2.
void TForm1::ScintillaChange()
{
    const long length = Scintilla->SendScintilla(Sci::SCI_GETTEXTLENGTH);
    const long lines = Scintilla->SendScintilla(Sci::SCI_GETLINECOUNT);
    StatusPanels[0]->setText(QStringLiteral("Length: %1    Lines: %2").arg(length).arg(lines));
    trackcaret();
}

// A zero flag set is ignored outright. Updates that change neither the caret nor the selection
// length are skipped: caret 14 with anchor 10, then with anchor 18, gives Sel 4 both times, so the
// second update is ignored.
void TForm1::ScintillaUpdateUI(int updated)
{
    if (updated == 0)
        return;
    const long caret = Scintilla->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long anchor = Scintilla->SendScintilla(Sci::SCI_GETANCHOR);
    const int selection = int(std::labs(anchor - caret));
    if (caret == lastcaretpos && selection == lastsellength)
        return;
    lastcaretpos = int(caret);
    lastsellength = selection;
    trackcaret();
}

// Pos is 0-based while Ln and Col are 1-based, so a caret at the very start shows Pos 0, Ln 1, Col
// 1.
void TForm1::trackcaret()
{
    const long p = Scintilla->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long a = Scintilla->SendScintilla(Sci::SCI_GETANCHOR);
    const long line = Scintilla->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(p)) + 1;
    const long column = Scintilla->SendScintilla(Sci::SCI_GETCOLUMN, static_cast<unsigned long>(p)) + 1;
    StatusPanels[1]->setText(QStringLiteral("Current pos:  %1    Ln: %2   Col: %3    Sel: %4")
                                 .arg(p)
                                 .arg(line)
                                 .arg(column)
                                 .arg(std::labs(a - p)));
    // Element tracking runs only while page 0 is visible, which TabControl1Change hides on tab 0
    // and shows on the others.
    if (!PageControl1->isTabVisible(0))
        return;
    trackElement(p);
}

// An empty panel opens nothing. Otherwise the panel's text is appended to the reference URL, with
// say-as replaced by the encoded form shown.
void TForm1::SpeedButton2Click()
{
    const QString name = Panel6->text();
    if (name.isEmpty())
        return;
    const QString fragment = name == QLatin1String("say-as") ? QStringLiteral("say%E2%80%91as") : name;
    platform::shell().openUrl(appSettings().ssmlReferenceUrl + fragment);
}

void TForm1::acthelponlineExecute()
{
    platform::shell().openUrl(appSettings().helpUrl);
}

