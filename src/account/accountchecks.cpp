/*
 * Implements the account dialogs' input checks as chains of early returns, each trimming an entry
 * with trimEntry, writing it back, then testing it with the shared text rules. Sign-up and reset
 * share one first-phase routine that differs only in four messages, passed in as a FirstPhaseTexts
 * table, while the code checks of the second phase are separate short functions.
 */
#include "account/accountchecks.h"

#include "account/accountrules.h"

namespace {

// What the two first-phase checks say where they differ.
struct FirstPhaseTexts
{
    const char *emptyEmail;
    const char *emailLetter;
    const char *emailPattern;
    const char *confirmationDiffers;
};

const FirstPhaseTexts signupTexts{
    "Please input the email account!",
    "The email account cannot has letter: \"+ / ? % # & \" !",
    "Please input correct email account!",
    "Please make sure the conform Password is same with Password!",
};

const FirstPhaseTexts resetTexts{
    "Please input Email account!",
    "Email account cannot has letter: \"+ / ? % # & \" !",
    "Please input correct Email account!",
    "Please make sure the conform Password is same with Password !",
};

// Entries are trimmed only as far as the checks get: if the email fails, the password and
// confirmation keep their untrimmed text.
QString firstPhase(AccountEntries &e, const FirstPhaseTexts &t)
{
    e.username = trimEntry(e.username);
    if (e.username.isEmpty())
        return QStringLiteral("Please input user name!");
    if (hasforbiddenletter(e.username))
        return QStringLiteral("User name cannot has letter: \" + / ? % # & \" !");

    e.emailaccount = trimEntry(e.emailaccount);
    // The table texts are plain ASCII literals, so the Latin-1 conversion keeps them as written.
    if (e.emailaccount.isEmpty())
        return QString::fromLatin1(t.emptyEmail);
    if (hasforbiddenletter(e.emailaccount))
        return QString::fromLatin1(t.emailLetter);
    if (!isemailaccount(e.emailaccount))
        return QString::fromLatin1(t.emailPattern);

    e.password = trimEntry(e.password);
    if (e.password.isEmpty())
        return QStringLiteral("Please input password!");
    if (hasforbiddenletter(e.password))
        return QStringLiteral("Password cannot has letter: \" + / ? % # & \" !");
    // Counts characters after trimming: "  abcde " becomes "abcde", 5 < 6, and is rejected, while
    // six characters outside the basic plane pass even though they take twelve UTF-16 units.
    if (characterCount(e.password) < minimumPasswordLength)
        return QStringLiteral("Password length must be greater than or equal to 6!");

    e.confirmation = trimEntry(e.confirmation);
    if (e.confirmation.isEmpty())
        return QStringLiteral("Please input conform password!");
    // Both sides are trimmed before this case-sensitive comparison, so a difference only in
    // surrounding spaces passes.
    if (e.password != e.confirmation)
        return QString::fromLatin1(t.confirmationDiffers);
    return {};
}

} // namespace

QString checkSignIn(SignInEntries &e)
{
    e.emailaccount = trimEntry(e.emailaccount);
    if (e.emailaccount.isEmpty())
        return QStringLiteral("Please input Email account!");
    if (hasforbiddenletter(e.emailaccount))
        return QStringLiteral("Please make sure the email account is correct!");
    if (!isemailaccount(e.emailaccount))
        return QStringLiteral("Please input correct Email account!");

    // Here the length comes before the letters, unlike the other two dialogs.
    e.password = trimEntry(e.password);
    if (e.password.isEmpty())
        return QStringLiteral("Please input password!");
    if (characterCount(e.password) < minimumPasswordLength)
        return QStringLiteral("Please input correct password!");
    if (hasforbiddenletter(e.password))
        return QStringLiteral("Please make sure the password is correct!");
    return {};
}

QString checkSignupFirst(AccountEntries &entries)
{
    return firstPhase(entries, signupTexts);
}

QString checkResetFirst(AccountEntries &entries)
{
    return firstPhase(entries, resetTexts);
}

QString checkSignupCode(QString &code)
{
    // Unlike the reset code, the trimmed code is written back to the caller's box.
    code = trimEntry(code);
    if (code.isEmpty())
        return QStringLiteral("Please input Security code!\r\nIf you do not have Security code yet, please click "
                              "\"Get security code\"button, your email account will receive a email from Tolmere "
                              "that contain Security code.");
    return {};
}

QString checkResetCode(const QString &code)
{
    // A 32-character code with surrounding spaces passes, since only a trimmed copy is measured.
    if (characterCount(trimEntry(code)) != resetCodeLength)
        return QStringLiteral("Please conform verity is correct!");
    return {};
}
