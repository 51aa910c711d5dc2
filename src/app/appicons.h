#pragma once

#include <QIcon>
#include <QString>

// Tool-bar images drawn at run time: a short label on a tinted tile, 24 x 24.
// Qt greys them for disabled commands.
QIcon labelIcon(const QString &label, const QColor &tint);
