#pragma once

#include "app/platform.h"

class QLineEdit;
class QWidget;

// The real prompter, shell and clock: Qt message boxes and file dialogs, the
// desktop's default programs and its file manager.
namespace widgetplatform {
// Installs the real implementations for the rest of the run.
void install();
// The window that owns the boxes (the main window once it exists).
void setDialogParent(QWidget *parent);
// Moves a window to the middle of its screen (dialogs that open there rather
// than over their opener).
void centreOnScreen(QWidget *window);
// Password boxes show "*" for each character, whatever the style draws.
void starPasswordEcho(QLineEdit *box);
} // namespace widgetplatform
