#pragma once

#include <QString>

// The program entry: single-instance guard, data module, main window, message
// loop. Returns the process exit status.
int runApplication(int argc, char *argv[]);

// Shows an error met while starting in the general error box, once: a broken
// database makes every start-up step fail with the same message.
void reportStartupError(const QString &message);
