#pragma once

#include "ssml/dialogs/attributedialog.h"
#include "ssml/dialogs/audioattributes.h"

class NumberBox;
class QComboBox;
class QLineEdit;

// The audio dialog: the source, the clip and repeat timings, the speed and the
// sound level.
class TFormaudioattibuts : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormaudioattibuts(QWidget *parent = nullptr);

    QString genattibute() override;

    QLineEdit *Editsrc;
    NumberBox *SpinEditbegin;
    QComboBox *ComboBoxbegin;
    NumberBox *SpinEditend;
    QComboBox *ComboBoxend;
    NumberBox *SpinEditrepeatCount;
    NumberBox *SpinEditrepeatDur;
    QComboBox *ComboBoxrepeatDur;
    NumberBox *JvSpinEditspeed;
    NumberBox *SpinEditsoundLevel;

protected:
    void fillControls() override;
    QString check() override;

private:
    AudioAttributes read() const;
};
