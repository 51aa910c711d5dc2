#pragma once

#include <QDialog>
#include <QStringList>

class QBoxLayout;
class QPushButton;

// What every attribute dialog offers its opener: it is prepared with the
// element's rows (setattibutes), shown modally, and when ifok is "1"
// afterwards, genattibute gives the new tag content (element name and
// attributes, without "<" and ">").
class AttributeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AttributeDialog(QWidget *parent = nullptr);

    QStringList attibutes; // the rows the dialog was opened with, "name=value" each
    QString ifok;          // "1" once "Ok" has accepted the entries

    // Appends the rows to attibutes and fills the controls from them.
    void setattibutes(const QStringList &attibute);
    virtual QString genattibute() = 0;

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    // Fills the controls from attibutes.
    virtual void fillControls() = 0;
    // The check of "Ok": the message to show, or an empty text to accept.
    virtual QString check() = 0;

    // Puts the "Ok" and "Cancel" row under the given layout and fixes the
    // dialog's size once the controls are in place.
    void finishLayout(QBoxLayout *mainLayout);

    void showEvent(QShowEvent *event) override;

private:
    void okClicked();

    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
