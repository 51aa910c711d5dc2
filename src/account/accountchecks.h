#pragma once

#include <QString>

// The local checks of the account dialogs, apart from their widgets. Each
// trims the entries it reaches in the dialog's order (the dialog writes them
// back into its boxes) and stops at the first check that fails. The result is
// the message to show, or an empty text when every check passed.

// The boxes of the sign-in dialog.
struct SignInEntries
{
    QString emailaccount;
    QString password;
};

// The value boxes of the sign-up and password-reset dialogs.
struct AccountEntries
{
    QString username;
    QString emailaccount;
    QString password;
    QString confirmation;
};

QString checkSignIn(SignInEntries &entries);

// "Get security code" of the sign-up dialog and of the reset dialog; the two
// word some messages differently.
QString checkSignupFirst(AccountEntries &entries);
QString checkResetFirst(AccountEntries &entries);

// "Sign up": the trimmed code must not be empty.
QString checkSignupCode(QString &code);
// "Reset password": the trimmed code must be exactly 32 characters. The box
// itself is left as it is, so the code is taken by value.
QString checkResetCode(const QString &code);

// The shortest password the dialogs accept, in characters after trimming.
inline constexpr qsizetype minimumPasswordLength = 6;
// The length of the code the service mails for a password reset.
inline constexpr qsizetype resetCodeLength = 32;
