#pragma once

// Result codes of the service's JSON replies (member "code", always a string).
// 10000, 11000 and 13000 are the ones the desktop program tells apart; the rest
// are ours and are listed in server/README.md.
namespace voxservice::codes {

inline constexpr const char *success = "10000";

// Checks that every request passes before anything else.
inline constexpr const char *badFields = "20001";      // a fixed field missing or malformed
inline constexpr const char *badAppKey = "20002";      // appkey differs from the setting
inline constexpr const char *badSign = "20003";        // sign does not match
inline constexpr const char *staleTimestamp = "20004"; // time stamp outside the window
inline constexpr const char *replayed = "20005";       // Request-Id already seen
inline constexpr const char *unknownOperation = "20006";
inline constexpr const char *internalError = "20009";

// Sign-up.
inline constexpr const char *addressTaken = "11000";     // SignFirst: the address has an account
inline constexpr const char *badAccountData = "11001";   // user name or address not acceptable
inline constexpr const char *wrongCode = "11002";        // SignSecond/resetSecond: wrong, expired or used code
inline constexpr const char *tooManyTries = "11003";     // the code was given wrongly too often and is void
inline constexpr const char *mailFailed = "11004";       // the security code could not be sent

// Sign-in.
inline constexpr const char *wrongLogin = "12001";       // no such account or wrong password
inline constexpr const char *loginLocked = "12002";      // too many failed sign-ins, try later

// Speech: the token.
inline constexpr const char *tokenReplaced = "13000";    // ended by a newer sign-in or a reset
inline constexpr const char *tokenUnknown = "13001";     // never a token of this account
inline constexpr const char *sessionMismatch = "13002";  // token fine, password digest not the account's

// Password reset.
inline constexpr const char *noSuchAccount = "14001";    // resetFirst: no account for the address

// Speech: the text and the voice settings.
inline constexpr const char *textTooLong = "15001";      // body over 5000 bytes
inline constexpr const char *badLength = "15002";        // length is not the body's UTF-8 byte count
inline constexpr const char *badText = "15003";          // empty body or not valid UTF-8
inline constexpr const char *badMode = "15004";          // mymode neither "text" nor "ssml"
inline constexpr const char *badSoundConfig = "15005";   // SoundConfig not a JSON object or a value not a number
inline constexpr const char *outOfRange = "15006";       // rate, pitch or volume gain out of range
inline constexpr const char *unknownVoice = "15007";     // the voice name maps to no engine voice
inline constexpr const char *synthesisFailed = "15008";  // the engine or the encoder failed
inline constexpr const char *audioTooLong = "15009";     // the sound would exceed the length limit

} // namespace voxservice::codes
