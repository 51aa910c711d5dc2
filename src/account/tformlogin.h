#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class LinkLabel;

// The sign-in dialog. On a successful "Sign in" the account becomes the
// signed-in one, the sign-in is remembered (the digest only) and the dialog
// closes; every failure shows its message and leaves the dialog open.
class TFormLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLogin(QWidget *parent = nullptr);

    // Pre-fills the address with the last known one; run by the constructor.
    void FormCreate();
    void Button1Click(); // "Sign in"
    void Button2Click(); // "Cancel"
    void Label3Click();  // "Forget password?": the reset dialog
    void Label4Click();  // "Not have an account?": the sign-up dialog

    QLabel *Label1;
    QLineEdit *textBoxEmailAccount;
    QLabel *Label2;
    QLineEdit *textBoxPassword;
    QCheckBox *CheckBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    LinkLabel *Label3;
    LinkLabel *Label4;

protected:
    void showEvent(QShowEvent *event) override;
};
