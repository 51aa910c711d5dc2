/*
 * Declares the dialog for a sub element's alias: one line edit, and a check() that always returns
 * an empty string.
 */
#pragma once

#include "ssml/dialogs/attributedialog.h"

class QLineEdit;

// The sub dialog: the alias.
class TFormsubattibute : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormsubattibute(QWidget *parent = nullptr);

    QString genattibute() override;

    QLineEdit *Edit1;

protected:
    void fillControls() override;
    QString check() override { return {}; }
};
