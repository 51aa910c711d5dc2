#pragma once

#include <QString>
#include <QStringList>

// The say-as element's attributes as its dialog holds them: the kind
// (interpret-as), the format and the detail.
class SayAsAttributes
{
public:
    // Which of the format and detail rows a kind shows.
    enum class Rows { None, Format, FormatAndDetail };

    static const QStringList &kinds();   // the interpret-as list
    static const QStringList &details(); // the detail list: "", "1", "2"
    static Rows rowsFor(const QString &kind);

    int kindIndex = 0; // "cardinal"; -1 when no kind is chosen
    QString format;
    int detailIndex = -1; // -1 when no detail is chosen

    QString kind() const;
    QString detail() const;

    // From the element's rows. Format and detail are taken only for the kinds
    // that show them; otherwise they keep what they held.
    void fill(const QStringList &rows);
    // The check of "Ok": trims the format and returns the message to show, or
    // an empty text when the entries can be written.
    QString accept();
    QString tagContent() const;
};
