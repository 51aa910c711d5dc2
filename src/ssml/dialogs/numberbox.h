#pragma once

#include "ssml/dialogs/numberfield.h"

#include <QAbstractSpinBox>

// A decimal spin box that reads and shows its number with a point, whatever
// the locale. It keeps what is typed while the user types; the limits and the
// rounding to the decimals shown apply when the box is left (and to values set
// or stepped by the program).
class NumberBox : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit NumberBox(QWidget *parent = nullptr);

    // The number the text reads as now, limits not applied while typing; 0
    // when the text is no number.
    double value() const;
    // Shows the value brought into the limits and rounded to the decimals.
    void setValue(double value);

    int decimals() const { return m_field.decimals(); }
    void setDecimals(int decimals);
    double singleStep() const { return m_step; }
    void setSingleStep(double step) { m_step = step; }

    bool hasLimits() const { return m_field.hasLimits(); }
    double minimum() const { return m_field.minimum(); }
    double maximum() const { return m_field.maximum(); }
    // New limits (or decimals); the value shown is brought into them at once.
    void setRange(double minimum, double maximum);
    void clearRange();
    // Decimals and limits at once.
    void setField(const NumberField &field);
    const NumberField &field() const { return m_field; }

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged(double value); // every change of the text, typing included
    void entered();                  // the box took the focus
    void left();                     // the box lost the focus; the limits are applied by then

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    NumberField m_field{2};
    double m_step = 1;
};
