#pragma once

#include "ssml/dialogs/attributedialog.h"
#include "ssml/dialogs/mediaattributes.h"

class NumberBox;
class QComboBox;
class QLineEdit;

// The media dialog: the id, begin and end as typed, the repeat count and
// duration, the sound level and the fades.
class TFormmediaattibutes : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormmediaattibutes(QWidget *parent = nullptr);

    QString genattibute() override;

    QLineEdit *Editxmlid;
    QLineEdit *Editbegin;
    QLineEdit *Editend;
    NumberBox *SpinEditrepeatCount;
    NumberBox *SpinEditrepeatDur;
    QComboBox *ComboBoxrepeatDur;
    NumberBox *SpinEditsoundLevel;
    NumberBox *SpinEditfadeInDur;
    QComboBox *ComboBoxfadeInDur;
    NumberBox *SpinEditfadeOutDur;
    QComboBox *ComboBoxfadeOutDur;

protected:
    void fillControls() override;
    QString check() override;

private:
    MediaAttributes read() const;
};
