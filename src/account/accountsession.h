#pragma once

#include <QString>

// The sign-in state of the program: what a successful sign-in, the automatic
// sign-in at start and a sign-out do to the shared values (Unitcommon's
// loginstate, emailaccount, password, mytoken) and to the remembered sign-in.
// Shows nothing; the dialogs and the main window decide what the user sees.
namespace accountsession {

// Sends the sign-in for the address and password digest. On code "10000" the
// account becomes the signed-in one (emailaccount, password = digest,
// loginstate "h#login", mytoken from the reply) and the result is true; on
// any other outcome, network failure included, nothing changes.
bool signIn(const QString &emailaccount, const QString &digest);

// The automatic sign-in at start from the remembered flag, address and
// digest. emailaccount takes the address in any case, so the sign-in dialog
// can be pre-filled; when the flag is "1" and both values are there, signIn
// runs. Returns whether the account is signed in now; on false the caller
// shows the sign-in dialog. The remembered row is not rewritten.
bool signInWithRemembered(const QString &flag, const QString &emailaccount, const QString &digest);

// Stores the current sign-in as the remembered one: flag "1" when the next
// start should sign in by itself, "2" otherwise; the address and the digest
// (never a typed password). Returns the database result, 1 or -1.
int rememberSignIn(bool autoLogin);

// Sign-out: the remembered row keeps the address and digest with automatic
// sign-in turned off, then password and loginstate are emptied. The address
// and the token stay; nothing is sent to the service.
void signOut();

} // namespace accountsession
