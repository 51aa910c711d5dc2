#pragma once

// The program entry: single-instance guard, data module, main window, message
// loop. Returns the process exit status.
int runApplication(int argc, char *argv[]);
