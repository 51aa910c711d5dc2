#pragma once

#include <QString>

#include <optional>

// What a number box holds: how many decimals it shows and, when it has them,
// its limits. Setting a value brings it inside the limits and rounds it to
// the decimals shown; the attribute rules use the same steps so that they
// know what a box will hold without a window.
class NumberField
{
public:
    NumberField() = default;
    explicit NumberField(int decimals)
        : m_decimals(decimals)
    {
    }
    NumberField(int decimals, double minimum, double maximum)
        : m_decimals(decimals)
        , m_minimum(minimum)
        , m_maximum(maximum)
    {
    }

    int decimals() const { return m_decimals; }
    bool hasLimits() const { return m_minimum.has_value(); }
    double minimum() const { return m_minimum.value_or(0.0); }
    double maximum() const { return m_maximum.value_or(0.0); }

    // Into the limits, then rounded to the decimals.
    double normalize(double value) const;
    // Only into the limits.
    double clamp(double value) const;
    // The text a box shows for the value, e.g. "2.50".
    QString display(double value) const;

    bool operator==(const NumberField &) const = default;

private:
    int m_decimals = 0;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
};
