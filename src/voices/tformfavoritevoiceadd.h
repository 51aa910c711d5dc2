#pragma once

#include <QDialog>
#include <QString>

class NumberBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TvoiceFavorite;

// The favourite voice editor. The opener sets myvoiceFavorite (kept by the
// opener), calls setustart with the mode, shows the dialog modally and then
// reads notcancel and customnameA. Saving writes the voice to the database.
class TFormFavoritevoiceadd : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFavoritevoiceadd(QWidget *parent = nullptr);

    QString ifadd;                             // "1" adds; any other text edits myvoiceFavorite
    TvoiceFavorite *myvoiceFavorite = nullptr; // not owned
    QString notcancel;                         // "1" once a save succeeded, else "-1"
    QString customnameA;                       // the custom name saved
    QString spinname;                          // "spin1"/"spin2"/"spin3" while that box has the focus

    // Prepares the dialog for a mode: "1" new voice, "-1" edit from the
    // manager, "-2" (or anything else) edit with "Save as new". Throws
    // std::runtime_error when a stored number of the voice is no number.
    void setustart(const QString &ifadd);
    // Refills the voice names from the chosen language, type and sex.
    void fillvoicenames();

    void FormCreate();
    void ComboBox1Select();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void JvSpinEdit1Change();
    void JvSpinEdit1Enter();
    void JvSpinEdit1Exit();
    void JvSpinEdit2Change();
    void JvSpinEdit2Enter();
    void JvSpinEdit2Exit();
    void JvSpinEdit3Change();
    void JvSpinEdit3Enter();
    void JvSpinEdit3Exit();
    void Button1Click();
    void Button2Click();

    QLineEdit *Edit1 = nullptr;
    NumberBox *JvSpinEdit4 = nullptr;
    QComboBox *ComboBox1 = nullptr; // language
    QComboBox *ComboBox4 = nullptr; // voice type
    QComboBox *ComboBox2 = nullptr; // sex
    QComboBox *ComboBox3 = nullptr; // voice name
    QComboBox *ComboBox5 = nullptr; // audio device profile
    QSlider *TrackBar1 = nullptr;
    QSlider *TrackBar2 = nullptr;
    QSlider *TrackBar3 = nullptr;
    NumberBox *JvSpinEdit1 = nullptr; // speed
    NumberBox *JvSpinEdit2 = nullptr; // pitch
    NumberBox *JvSpinEdit3 = nullptr; // volume
    QPushButton *Button1 = nullptr;   // OK
    QPushButton *Button3 = nullptr;   // Save as new
    QPushButton *Button2 = nullptr;   // Cancel

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Pair
    {
        QSlider *slider;
        NumberBox *box;
        const char *focusName;
        int offset;
    };
    Pair pair(int index) const;
    void boxChanged(int index);
    void sliderChanged(int index);
    void boxEntered(int index);
    void boxLeft(int index);
    static void selectText(QComboBox *combo, const QString &text, Qt::CaseSensitivity cs);
};
