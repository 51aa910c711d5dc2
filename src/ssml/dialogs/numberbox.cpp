/*
 * A spin box whose text is its state: value reads the text each time, setValue writes the field's
 * display text, and the NumberField sets the decimals and limits. While the user types, validate
 * allows only a sign, ASCII digits and one point; setValue applies limits and rounding, and
 * stepping and leaving the box both call it. Focus changes that come from window switches are
 * ignored, so typed text stays as typed.
 */
#include "ssml/dialogs/numberbox.h"

#include "ssml/dialogs/numbertext.h"

#include <QFocusEvent>
#include <QLineEdit>

NumberBox::NumberBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // The number text never follows the locale: digits, a sign and a point.
    lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Emitted on every text change, so listeners also see typed values that are not yet clamped.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { Q_EMIT valueChanged(value()); });
    lineEdit()->setText(m_field.display(0));
}

double NumberBox::value() const
{
    return numbertext::read(text());
}

void NumberBox::setValue(double v)
{
    const QString shown = m_field.display(v);
    // The text is set only when it differs, so setting the value already shown emits no
    // valueChanged.
    if (shown != lineEdit()->text())
        lineEdit()->setText(shown);
}

void NumberBox::setDecimals(int decimals)
{
    setField(m_field.hasLimits() ? NumberField(decimals, m_field.minimum(), m_field.maximum()) : NumberField(decimals));
}

void NumberBox::setRange(double minimum, double maximum)
{
    setField(NumberField(m_field.decimals(), minimum, maximum));
}

void NumberBox::clearRange()
{
    setField(NumberField(m_field.decimals()));
}

void NumberBox::setField(const NumberField &field)
{
    m_field = field;
    // Reapplies the new decimals and limits to the current text at once: "5.123" under two
    // decimals and limits 0 to 5 shows "5.00".
    setValue(value());
}

QValidator::State NumberBox::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    // A comma typed from a keypad that follows the locale becomes the point.
    if (m_field.decimals() > 0)
        input.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    if (i < input.size() && (input[i] == QLatin1Char('+') || input[i] == QLatin1Char('-')))
        ++i;
    bool point = false;
    bool digit = false;
    for (; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c == QLatin1Char('.') && !point && m_field.decimals() > 0)
            point = true;
        else
            return QValidator::Invalid;
    }
    // A lone sign or point is Intermediate, so "-" can be typed on the way to "-3".
    return digit ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberBox::fixup(QString &input) const
{
    input = m_field.display(numbertext::read(input));
}

void NumberBox::stepBy(int steps)
{
    // With a step of 0.01, one step up from 1.00 shows 1.01; setValue keeps the result inside the
    // limits.
    setValue(value() + steps * m_step);
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    if (!m_field.hasLimits())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    const double v = value();
    // At a limit the button in that direction is disabled, e.g. at 40 on the sound-level field
    // only down is enabled.
    if (v < m_field.maximum())
        e |= StepUpEnabled;
    if (v > m_field.minimum())
        e |= StepDownEnabled;
    return e;
}

namespace {

// The window losing or regaining the focus (a message box, another program) is
// no entering or leaving of the box: what is being typed stays as typed.
bool isWindowFocusChange(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

void NumberBox::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    if (!isWindowFocusChange(event))
        Q_EMIT entered();
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    // Leaving the box rounds and clamps the typed text before left is emitted.
    if (!isWindowFocusChange(event))
        setValue(value());
    QAbstractSpinBox::focusOutEvent(event);
    if (!isWindowFocusChange(event))
        Q_EMIT left();
}

QSize NumberBox::sizeHint() const
{
    QSize s = QAbstractSpinBox::sizeHint();
    // The width is the wider of Qt's hint and the text "-00000.00" plus 40 pixels.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("-00000.00")) + 40;
    s.setWidth(qMax(s.width(), width));
    return s;
}

QSize NumberBox::minimumSizeHint() const
{
    // Equal to sizeHint, so layouts never make the box narrower than that width.
    return sizeHint();
}
