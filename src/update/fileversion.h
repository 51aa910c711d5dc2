#pragma once

#include <QString>

// The file version that a program file carries, as four numbers joined by
// dots ("1.1.3.2"). On Windows it is the fixed file version of the version
// resource; elsewhere the version note that the build puts into the program's
// ELF file. Empty when the file is missing, unreadable or carries none.
QString getfileversion(const QString &path);
