/*
 * Clamps a value into optional limits and rounds it with numbertext, so number boxes and attribute
 * rules arrive at the same stored values.
 */
#include "ssml/dialogs/numberfield.h"

#include "ssml/dialogs/numbertext.h"

#include <algorithm>

double NumberField::clamp(double value) const
{
    if (!hasLimits())
        return value;
    return std::clamp(value, *m_minimum, *m_maximum);
}

double NumberField::normalize(double value) const
{
    return numbertext::roundTo(clamp(value), m_decimals);
}

QString NumberField::display(double value) const
{
    return numbertext::fixed(normalize(value), m_decimals);
}
