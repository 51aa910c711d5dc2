#pragma once

#include "account/securitycodedialog.h"

// The sign-up dialog: "Get security code" asks the service to mail a code for
// the new account, "Sign up" sends the code back and creates the account.
// Touches neither the shared state nor the database.
class TFormSignup : public SecurityCodeDialog
{
    Q_OBJECT
public:
    explicit TFormSignup(QWidget *parent = nullptr);

    void Button3Click() override;
    void Button1Click() override;
};
