#pragma once

#include "ssml/dialogs/attributedialog.h"
#include "ssml/dialogs/prosodyattributes.h"

#include <QList>

class NumberBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The prosody dialog: rate, pitch and volume, each as a keyword or a number
// whose mode the group's radio buttons choose.
class TFormProsodyAttibute : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormProsodyAttibute(QWidget *parent = nullptr);

    QString genattibute() override;

    QRadioButton *RadioButtonRate1;
    QRadioButton *RadioButtonRate2;
    QComboBox *ComboBoxRate;
    NumberBox *JvSpinEditrate;
    QLabel *Labelrate;

    QRadioButton *Radiopitch1;
    QRadioButton *Radiopitch2;
    QRadioButton *Radiopitch3;
    QComboBox *ComboBoxpitch;
    NumberBox *JvSpinEditpitch;
    QLabel *LabelPitch;

    QRadioButton *RadioButtonvolum1;
    QRadioButton *RadioButtonvolum2;
    QComboBox *ComboBoxvolume;
    NumberBox *JvSpinEditvolume;
    QLabel *Labelvolume;

protected:
    void fillControls() override;
    QString check() override;

private:
    using Group = ProsodyAttributes::Group;
    using Mode = ProsodyAttributes::Mode;

    struct GroupControls
    {
        QList<QRadioButton *> radios; // one per mode, in the order of ProsodyAttributes::modes
        QComboBox *keywords = nullptr;
        NumberBox *number = nullptr;
        QLabel *unit = nullptr;
    };

    QGroupBox *makeGroup(Group group, const QString &title, const QStringList &radioNames,
                         const QStringList &radioCaptions, const QString &comboName, const QString &boxName,
                         const QString &labelName);
    GroupControls &controls(Group g) { return m_groups[static_cast<int>(g)]; }
    const GroupControls &controls(Group g) const { return m_groups[static_cast<int>(g)]; }
    // Shows the controls of the mode and gives the number box its limits.
    void applyMode(Group group, Mode mode);
    Mode currentMode(Group group) const;
    ProsodyAttributes read() const;

    GroupControls m_groups[3];
};
