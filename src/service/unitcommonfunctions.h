#pragma once

#include <QString>

// The password digest and request signature of the service protocol: MD5 of
// the text taken one UTF-16 code unit at a time, every unit above ASCII counted
// as "?", written as 32 lower-case hexadecimal digits. The service computes the
// same digest, so the byte mapping must not change.
QString md5hex(const QString &text);
