/*
 * Carries an account between the service reply, the shared Unitcommon values and the remembered
 * database row. signIn is the one place here that marks the account signed in, and
 * signInWithRemembered passes through it. rememberSignIn and signOut write the row through
 * updateuserinfor with flag "1" or "2", using the address and digest that signIn stored.
 */
#include "account/accountsession.h"

#include "app/unitcommon.h"
#include "data/tclasssqllite.h"
#include "service/tmyhttpclass.h"

namespace accountsession {

bool signIn(const QString &emailaccount, const QString &digest)
{
    QString token;
    const QString code = TmyHttpclass().SendSignIn(QStringLiteral("login"), emailaccount, digest, token);
    // A failed sign-in returns before any shared value is written, so an earlier sign-in stays as
    // it was.
    if (code != QLatin1String("10000"))
        return false;
    Unitcommon::emailaccount = emailaccount;
    Unitcommon::password = digest;
    Unitcommon::loginstate = Unitcommon::signedIn;
    Unitcommon::mytoken = token;
    return true;
}

bool signInWithRemembered(const QString &flag, const QString &emailaccount, const QString &digest)
{
    Unitcommon::emailaccount = emailaccount;
    if (flag != QLatin1String("1") || emailaccount.isEmpty() || digest.isEmpty())
        return false;
    return signIn(emailaccount, digest);
}

int rememberSignIn(bool autoLogin)
{
    return TclassSqlLite().updateuserinfor(autoLogin ? QStringLiteral("1") : QStringLiteral("2"),
                                           Unitcommon::emailaccount, Unitcommon::password);
}

void signOut()
{
    // The state is cleared before the database is touched, so a database that
    // fails to open cannot leave the account signed in.
    const QString digest = Unitcommon::password;
    Unitcommon::password.clear();
    Unitcommon::loginstate.clear();
    TclassSqlLite().updateuserinfor(QStringLiteral("2"), Unitcommon::emailaccount, digest);
}

} // namespace accountsession
