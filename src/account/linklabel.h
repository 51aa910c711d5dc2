#pragma once

#include <QLabel>

// A label that acts like a link: hand cursor, and a click signal on a left
// button release inside it.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString &text, const QColor &color, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
