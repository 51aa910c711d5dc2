#pragma once

#include "app/platform.h"

class QWidget;

// The real prompter, shell and clock: Qt message boxes and file dialogs, the
// desktop's default programs and its file manager.
namespace widgetplatform {
// Installs the real implementations for the rest of the run.
void install();
// The window that owns the boxes (the main window once it exists).
void setDialogParent(QWidget *parent);
} // namespace widgetplatform
