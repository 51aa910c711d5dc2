#pragma once

// Values shared by the desktop program and the companion service. Plain C++ so
// that the service can use them without Qt.
namespace voxtrellis::defaults {

inline constexpr const char *serviceHost = "127.0.0.1";
inline constexpr int servicePort = 47811;

// The application key that a fresh installation sends and that the companion
// service accepts unless it is started with another one. 32 letters and digits.
inline constexpr const char *appKey = "TvX7q2Lm9Rk4Pw8Zs3Nb6Hc1Dj5Fg0Ay";

// The key of the local database file; a setting, this is its default.
inline constexpr const char *databasePassword = "pwotnagube";

// Where the service's operations and reference documents live below its base URL.
inline constexpr const char *servicePath = "myservice/texttospeechv1/";
inline constexpr const char *documentsPath = "datadocuments/";

} // namespace voxtrellis::defaults
