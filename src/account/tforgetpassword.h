#pragma once

#include "account/securitycodedialog.h"

// The password-reset dialog: "Get security code" asks the service to mail a
// reset code, "Reset password" sends it back with the new password. Touches
// neither the shared state nor the database.
class TForgetPassword : public SecurityCodeDialog
{
    Q_OBJECT
public:
    explicit TForgetPassword(QWidget *parent = nullptr);

    void Button3Click() override;
    void Button1Click() override;
};
