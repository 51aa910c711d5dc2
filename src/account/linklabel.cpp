/*
 * Styles a QLabel as a bold, coloured link with a hand cursor, and turns a left-button release
 * into clicked.
 */
#include "account/linklabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, const QColor &color, QWidget *parent)
    : QLabel(text, parent)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a release inside the label counts, so pressing and then dragging out emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
