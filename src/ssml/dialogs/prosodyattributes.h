#pragma once

#include "ssml/dialogs/numberfield.h"

#include <QString>
#include <QStringList>

#include <array>

// The prosody element's rate, pitch and volume. Each is either a keyword from
// its list or a number in one of the group's number modes.
class ProsodyAttributes
{
public:
    enum class Group { Rate, Pitch, Volume };
    enum class Mode { Relative, Percentage, Semitones, Number };

    struct Setting
    {
        Mode mode = Mode::Relative;
        int keywordIndex = 0; // -1 when no keyword is chosen; 0 is the empty "not set"
        double number = 0;
    };

    static const QStringList &keywords(Group group);
    // The modes a group offers, in the order of its radio buttons.
    static const QList<Mode> &modes(Group group);
    // What the number box holds in a mode: its decimals and limits.
    static NumberField numberField(Group group, Mode mode);
    // The unit shown after the number ("%", "st", "dB"); empty in Relative mode.
    static QString unitLabel(Mode mode);

    Setting &operator[](Group g) { return m_settings[static_cast<int>(g)]; }
    const Setting &operator[](Group g) const { return m_settings[static_cast<int>(g)]; }

    QString keyword(Group group) const;

    void fill(const QStringList &rows);
    // Returns the message to show when nothing is set, else an empty text.
    QString accept() const;
    QString tagContent() const;

private:
    void fillGroup(Group group, const QString &value);
    // Puts the number as the group's box would hold it in that mode.
    void setNumber(Group group, double number);
    QString part(Group group) const;

    std::array<Setting, 3> m_settings{};
};
