#pragma once

#include <QColor>
#include <QString>

class QsciScintilla;

// Scintilla colours are 0xBBGGRR.
long scintillaColour(const QColor &colour);

// One-time configuration of the editor control: XML lexer, UTF-8, folding,
// margins, fold markers, the thirteen styles on the given background, wrapping.
void setupscintilla(QsciScintilla *editor, const QColor &windowColour);

void setstyle(QsciScintilla *editor, int style, const QColor &fore, const QColor &back, bool bold, bool italic,
              bool underline, const QString &fontName, int size);

// Zoom within the program's own bounds: in while level + 3 < 50, out while
// level - 3 >= -10. Return whether the level changed.
bool zoomIn(QsciScintilla *editor);
bool zoomOut(QsciScintilla *editor);

// The whole document, and its replacement as one undoable change (the
// control's own setText() would empty the undo history).
QString scintillaText(const QsciScintilla *editor);
void setScintillaText(QsciScintilla *editor, const QString &text);
