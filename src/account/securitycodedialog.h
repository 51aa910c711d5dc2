#pragma once

#include "account/accountchecks.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The frame shared by the sign-up and the password-reset dialogs: user name,
// address, password and its confirmation, and a security code that the
// service mails. "Get security code" (Button3Click) is the first phase; once
// it succeeds the four value boxes are locked and the code box and Button1
// (the second phase, Button1Click) are opened.
class SecurityCodeDialog : public QDialog
{
    Q_OBJECT
public:
    QLabel *Label3;
    QLineEdit *textBoxUsername;
    QLabel *Label1;
    QLineEdit *textBoxEmailAccount;
    QLabel *Label2;
    QLineEdit *textBoxPassword;
    QLabel *Label4;
    QLineEdit *textBoxConformPassword;
    QLabel *Label5;
    QLineEdit *textBoxSecuritycode;
    QPushButton *Button3;
    QPushButton *Button1;
    QPushButton *Button2;

    virtual void Button3Click() = 0;
    virtual void Button1Click() = 0;
    void Button2Click();

protected:
    SecurityCodeDialog(const QString &caption, const QString &passwordCaption, const QString &finishCaption,
                       QWidget *parent);

    // Runs a first-phase check on the four value boxes and writes the trimmed
    // values back into them; the message of the failed check, or "".
    QString checkValues(QString (*check)(AccountEntries &));
    AccountEntries values() const;
    // After a successful first phase: the values are fixed, the code is next.
    void lockValues();

protected:
    void showEvent(QShowEvent *event) override;
};
