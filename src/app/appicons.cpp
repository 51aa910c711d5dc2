/*
 * Draws a labelled, tinted tile icon at device pixel ratios 1 and 2.
 */
#include "app/appicons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon labelIcon(const QString &label, const QColor &tint)
{
    QIcon icon;
    // Each pass paints in 24 x 24 logical coordinates on a pixmap scaled by its ratio, so the
    // 48-pixel image is the same drawing at double resolution.
    for (int scale : {1, 2}) {
        QPixmap pixmap(24 * scale, 24 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(tint.darker(140));
        p.setBrush(tint.lighter(170));
        p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
        QFont font = p.font();
        // Labels of three or more characters get 8-pixel text, shorter ones 11-pixel text.
        font.setPixelSize(label.size() > 2 ? 8 : 11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(tint.darker(200));
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, label);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
