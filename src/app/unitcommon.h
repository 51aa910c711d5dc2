#pragma once

#include "update/tmyversion.h"

#include <QString>
#include <QStringList>

#include <memory>

// The program-wide shared state. One thread uses it; each value has its
// writers and readers, named beside it.
namespace Unitcommon {

inline QString serviceurl;   // initsettings; prefix of every service request
inline QString appkey;       // initsettings
inline QString documenturl;  // initsettings; base of the reference documents
inline QString loginstate;   // "h#login" while signed in
inline QString emailaccount; // the account's address (remembered one at start)
inline QString password;     // MD5 digest of the account password, never the password
inline QString mytoken;      // token of the last successful sign-in
inline QString htmlspath;    // folder of the element description pages, with trailing separator
inline QStringList languagelist;
inline QStringList dialogelements;
inline std::unique_ptr<Tmyversion> currentversion;

inline const QString signedIn = QStringLiteral("h#login");
inline bool isSignedIn() { return loginstate == signedIn; }

// The seven elements that have an attribute dialog, in order.
QStringList defaultDialogElements();

// The text without spaces and control characters at either end.
QString trimSpaceAndControl(const QString &text);

} // namespace Unitcommon
