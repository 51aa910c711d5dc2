#pragma once

#include "ssml/dialogs/attributedialog.h"
#include "ssml/dialogs/sayasattributes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The say-as dialog: the kind, and for dates, times and telephone numbers the
// format (and for dates and times the detail).
class TFormSayAsAttibutes : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormSayAsAttibutes(QWidget *parent = nullptr);

    QString genattibute() override;

    QComboBox *ComboBox1;
    QWidget *Panel1;
    QLineEdit *EditFormat;
    QLabel *Label3;
    QComboBox *ComboBox2;

protected:
    void fillControls() override;
    QString check() override;

private:
    SayAsAttributes read() const;
    void showValues(const SayAsAttributes &values);
    void showRowsFor(const QString &kind);
};
