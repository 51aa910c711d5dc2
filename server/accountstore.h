#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

struct sqlite3;

namespace voxservice {

// The accounts, their one valid token, the pending security codes, the seen
// Request-Ids and the failed sign-ins, in the service's own SQLite file.
//
// Secrets are never kept in clear: the password digest only as a libsodium
// crypto_pwhash string, tokens and security codes only as BLAKE2b hashes.
class AccountStore
{
public:
    using Clock = std::function<std::int64_t()>; // Unix time in milliseconds

    struct Limits
    {
        std::int64_t codeLifetimeMs = 15 * 60 * 1000;
        int codeTries = 5;                           // wrong tries after which a code is void
        std::int64_t failureWindowMs = 15 * 60 * 1000;
        int failuresPerAccount = 5;                  // failed sign-ins per account in the window
        int failuresPerAddress = 20;                 // failed sign-ins per client address in the window
        unsigned long long pwhashOps = 0;            // 0: libsodium's interactive limits
        std::size_t pwhashMem = 0;
    };

    // The result of one account operation: a reply code and what goes with it.
    struct Outcome
    {
        Outcome(const char *resultCode)
            : code(resultCode)
        {
        }
        std::string code;
        std::string token;        // login
        std::string securityCode; // SignFirst / resetFirst: to be mailed, never logged
        std::string userName;     // the account's name, for the message
        std::int64_t expiresMs = 0;
    };

    AccountStore(const std::filesystem::path &file, Clock clock, Limits limits);
    explicit AccountStore(const std::filesystem::path &file);
    ~AccountStore();
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    // Records the keys that make a request unique (its Request-Id, its sign);
    // false, recording nothing, when one of them was seen within retentionMs.
    bool rememberRequest(const std::vector<std::string> &keys, std::int64_t retentionMs);

    Outcome signFirst(const std::string &userName, const std::string &email, const std::string &digest);
    Outcome signSecond(const std::string &email, const std::string &digest, const std::string &code);
    Outcome login(const std::string &email, const std::string &digest, const std::string &clientAddress);
    Outcome resetFirst(const std::string &userName, const std::string &email, const std::string &digest);
    Outcome resetSecond(const std::string &userName, const std::string &email, const std::string &digest,
                        const std::string &code);
    // The pending code of a first phase is dropped when its message could not be sent.
    void dropPendingCode(const std::string &purpose, const std::string &email);

    // Speech: 10000, 13000 (ended by a newer sign-in or a reset), 13001, 13002.
    std::string checkToken(const std::string &email, const std::string &digest, const std::string &token);

    // For tests and the log: how many accounts exist.
    int accountCount();

    static std::string emailKey(const std::string &email);

private:
    struct PendingCode;

    std::string hashPassword(const std::string &digest);
    bool verifyPassword(const std::string &stored, const std::string &digest);
    void purgeLocked(std::int64_t now);

    bool accountExistsLocked(const std::string &key);
    PendingCode readPendingLocked(const char *purpose, const std::string &key);
    void deletePendingLocked(const char *purpose, const std::string &key);
    // First phase of sign-up and reset: refuses with refusal unless the account's presence is
    // accountWanted, else stores securityCode (hashed) with the new password for the second phase.
    Outcome issueCode(const char *purpose, bool accountWanted, const char *refusal, const std::string &userName,
                      const std::string &email, const std::string &digest, const std::string &securityCode);
    // Second phase: checks code (and userName when given) against the pending entry, counting a
    // wrong try; on a match complete() finishes inside the transaction, kept only on success.
    Outcome redeemCode(const char *purpose, const std::string &key, const std::string &code,
                       const std::string &digest, const std::string *userName,
                       const std::function<Outcome(const PendingCode &)> &complete);

    sqlite3 *m_db = nullptr;
    Clock m_clock;
    Limits m_limits;
    std::mutex m_mutex;                    // one statement sequence at a time
    std::counting_semaphore<2> m_pwhashSlots{2}; // the slow hash takes 64 MiB each
    std::int64_t m_lastPurge = 0;
};

} // namespace voxservice
