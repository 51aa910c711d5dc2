#pragma once

#include "ssml/dialogs/attributedialog.h"
#include "ssml/dialogs/breakattributes.h"

class NumberBox;
class QComboBox;

// The break dialog: a whole-number time with its unit, and the strength.
class TFormbreakatti : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormbreakatti(QWidget *parent = nullptr);

    QString genattibute() override;

    NumberBox *SpinEdit1;
    QComboBox *ComboBoxUnit;
    QComboBox *ComboBox1;

protected:
    void fillControls() override;
    QString check() override;

private:
    BreakAttributes read() const;
};
