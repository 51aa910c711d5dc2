/*
 * Keeps accounts, pending sign-up and reset codes, session tokens, seen request ids and failed
 * sign-ins in one SQLite file, with one mutex around every database use. Sign-up and reset run in
 * two phases: issueCode stores a hashed code with an expiry and the password hash in
 * pending_codes; redeemCode checks the code and digest, counts wrong tries, and calls a completion
 * that writes the account inside the same transaction. login applies lockout counts and replaces
 * the token; checkToken compares a presented token with the current or retired hashes. Slow
 * password hashing runs outside the mutex, so callers read, unlock, hash, then read again under
 * the lock before writing.
 */
#include "accountstore.h"

#include "resultcodes.h"
#include "signature.h"

#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <stdexcept>

namespace voxservice {

namespace {

// Owns one prepared statement and finalizes it on destruction; it cannot be copied, so the
// statement is never finalized twice. A failed prepare throws with SQLite's message.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
        : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const std::string &value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as
        // std::string(purpose) may be destroyed before the statement is stepped.
        sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    // True while a row is there.
    bool step()
    {
        // Returns true for a row and false at the end; any other result throws, so callers never
        // see a partial failure.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(m_db));
    }
    // Used for writes; whether a row came back is ignored.
    void run() { step(); }
    std::string text(int column) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        // A NULL column gives an empty string; the length comes from column_bytes, so embedded
        // zero bytes are kept.
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

void exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    // SQLite's message is copied before the buffer is freed, then thrown.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("sqlite: " + message);
    }
}

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception.
class Transaction
{
public:
    explicit Transaction(sqlite3 *db)
        : m_db(db)
    {
        // IMMEDIATE takes the write lock at the start, so two writers cannot both read and then
        // both try to write.
        exec(db, "BEGIN IMMEDIATE");
    }
    ~Transaction()
    {
        // An early return or an exception before commit rolls back; errors from the rollback are
        // ignored because a destructor must not throw.
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        exec(m_db, "COMMIT");
        m_done = true;
    }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

// Unkeyed BLAKE2b of crypto_generichash_BYTES bytes, as lower-case hex; codes and tokens are
// stored only in this form.
std::string hashHex(const std::string &text)
{
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(text.data()), text.size(), nullptr, 0);
    char hex[sizeof out * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

bool sameHash(const std::string &a, const std::string &b)
{
    // Different lengths fail at once; equal lengths are compared with sodium_memcmp, whose time
    // does not depend on where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string randomFrom(const char *alphabet, std::uint32_t alphabetSize, int length)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        out.push_back(alphabet[randombytes_uniform(alphabetSize)]);
    return out;
}

std::string newToken()
{
    // 32 random bytes become 64 hex characters; the caller gets this value once, and the store
    // keeps only its hash.
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return hex;
}

std::string sessionCheck(const std::string &token, const std::string &digest)
{
    // Ties the token to the lower-cased digest, so a token presented with another digest gives
    // sessionMismatch in checkToken.
    return hashHex(token + "|" + asciiLower(digest));
}

constexpr const char *signUpPurpose = "signup";
constexpr const char *resetPurpose = "reset";

std::int64_t systemNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Retired tokens are kept this long so that an old token still gets 13000.
constexpr std::int64_t retiredTokenLifetimeMs = 366LL * 24 * 3600 * 1000;

} // namespace

AccountStore::AccountStore(const std::filesystem::path &file)
    : AccountStore(file, systemNowMs, Limits{})
{
}

AccountStore::AccountStore(const std::filesystem::path &file, Clock clock, Limits limits)
    : m_clock(std::move(clock))
    , m_limits(limits)
{
    // libsodium must be initialised before any hash or random call; zero limits fall back to
    // libsodium's interactive settings.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    if (m_limits.pwhashOps == 0)
        m_limits.pwhashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (m_limits.pwhashMem == 0)
        m_limits.pwhashMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

    // With umask 077 a newly created file is readable and writable only by its owner; the old mask
    // is restored straight after the open.
    const mode_t old = umask(077);
    const int rc = sqlite3_open_v2(file.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    umask(old);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which is closed before throwing.
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Other connections holding the lock are waited on for up to 5 seconds before SQLite reports
    // busy.
    sqlite3_busy_timeout(m_db, 5000);
    exec(m_db, "PRAGMA journal_mode=WAL");
    exec(m_db, "PRAGMA synchronous=NORMAL");
    // email_key is UNIQUE, so one account per lower-cased address; pending_codes is keyed by
    // purpose and email_key, so a new code for the same purpose and address replaces the old one.
    exec(m_db,
         "CREATE TABLE IF NOT EXISTS accounts("
         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
         " username TEXT NOT NULL,"
         " email TEXT NOT NULL,"
         " email_key TEXT NOT NULL UNIQUE,"
         " pwhash TEXT NOT NULL,"
         " token_hash TEXT,"
         " session_check TEXT,"
         " created_ms INTEGER NOT NULL);"
         "CREATE TABLE IF NOT EXISTS retired_tokens("
         " token_hash TEXT PRIMARY KEY,"
         " account_id INTEGER NOT NULL,"
         " retired_ms INTEGER NOT NULL);"
         "CREATE TABLE IF NOT EXISTS pending_codes("
         " purpose TEXT NOT NULL,"
         " email_key TEXT NOT NULL,"
         " email TEXT NOT NULL,"
         " username TEXT NOT NULL,"
         " pwhash TEXT NOT NULL,"
         " code_hash TEXT NOT NULL,"
         " expires_ms INTEGER NOT NULL,"
         " tries INTEGER NOT NULL DEFAULT 0,"
         " PRIMARY KEY(purpose, email_key));"
         "CREATE TABLE IF NOT EXISTS request_ids("
         " id TEXT PRIMARY KEY,"
         " seen_ms INTEGER NOT NULL);"
         "CREATE INDEX IF NOT EXISTS request_ids_seen ON request_ids(seen_ms);"
         "CREATE TABLE IF NOT EXISTS failed_logins("
         " email_key TEXT NOT NULL,"
         " address TEXT NOT NULL,"
         " at_ms INTEGER NOT NULL);"
         "CREATE INDEX IF NOT EXISTS failed_logins_key ON failed_logins(email_key, at_ms);"
         "CREATE INDEX IF NOT EXISTS failed_logins_address ON failed_logins(address, at_ms);");
}

AccountStore::~AccountStore()
{
    sqlite3_close(m_db);
}

// Only ASCII letters are folded; other characters are compared byte for byte.
std::string AccountStore::emailKey(const std::string &email)
{
    // Addresses are unique without regard to the case of their ASCII letters.
    return asciiLower(email);
}

// The digest is lower-cased, so hex case never matters; m_pwhashSlots limits how many hashes run
// at once, and the stored string carries its own salt and parameters.
std::string AccountStore::hashPassword(const std::string &digest)
{
    char out[crypto_pwhash_STRBYTES];
    const std::string normal = asciiLower(digest);
    m_pwhashSlots.acquire();
    const int rc = crypto_pwhash_str(out, normal.data(), normal.size(), m_limits.pwhashOps, m_limits.pwhashMem);
    m_pwhashSlots.release();
    if (rc != 0)
        throw std::runtime_error("password hash: out of memory");
    return out;
}

bool AccountStore::verifyPassword(const std::string &stored, const std::string &digest)
{
    const std::string normal = asciiLower(digest);
    m_pwhashSlots.acquire();
    // Uses the same lower-casing and slot limit as hashPassword; any verify failure gives false.
    const int rc = crypto_pwhash_str_verify(stored.c_str(), normal.data(), normal.size());
    m_pwhashSlots.release();
    return rc == 0;
}

// The caller holds the mutex; runs at most once per 60 seconds, for example skipping at 150,000 ms
// when the last purge was at 100,000 ms.
void AccountStore::purgeLocked(std::int64_t now)
{
    if (now - m_lastPurge < 60 * 1000)
        return;
    m_lastPurge = now;
    Statement(m_db, "DELETE FROM failed_logins WHERE at_ms < ?").bind(1, now - m_limits.failureWindowMs).run();
    Statement(m_db, "DELETE FROM pending_codes WHERE expires_ms < ?").bind(1, now).run();
    Statement(m_db, "DELETE FROM retired_tokens WHERE retired_ms < ?").bind(1, now - retiredTokenLifetimeMs).run();
}

bool AccountStore::rememberRequest(const std::vector<std::string> &keys, std::int64_t retentionMs)
{
    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_clock();
    // Must come before purgeLocked, which moves m_lastPurge; it uses the same 60-second condition,
    // so old request ids are purged exactly when the other tables are.
    if (now - m_lastPurge >= 60 * 1000)
        Statement(m_db, "DELETE FROM request_ids WHERE seen_ms < ?").bind(1, now - retentionMs).run();
    purgeLocked(now);
    // All keys are checked and inserted in one transaction: if any key was seen within
    // retentionMs, the early return rolls back and none is recorded.
    Transaction t(m_db);
    for (const auto &key : keys) {
        Statement seen(m_db, "SELECT seen_ms FROM request_ids WHERE id = ?");
        seen.bind(1, key);
        if (seen.step() && now - seen.integer(0) < retentionMs)
            return false;
    }
    for (const auto &key : keys)
        Statement(m_db, "INSERT OR REPLACE INTO request_ids(id, seen_ms) VALUES(?, ?)").bind(1, key).bind(2, now).run();
    t.commit();
    return true;
}

struct AccountStore::PendingCode
{
    // Stays false when no row matched; the other fields are meaningful only when it is true.
    bool found = false;
    std::string email, userName, pwhash, codeHash;
    std::int64_t expiresMs = 0;
    int tries = 0;
};

// The caller holds the mutex.
bool AccountStore::accountExistsLocked(const std::string &key)
{
    Statement q(m_db, "SELECT 1 FROM accounts WHERE email_key = ?");
    q.bind(1, key);
    return q.step();
}

AccountStore::PendingCode AccountStore::readPendingLocked(const char *purpose, const std::string &key)
{
    Statement q(m_db, "SELECT email, username, pwhash, code_hash, expires_ms, tries FROM pending_codes"
                      " WHERE purpose = ? AND email_key = ?");
    q.bind(1, std::string(purpose)).bind(2, key);
    PendingCode p;
    if (q.step()) {
        p.found = true;
        p.email = q.text(0);
        p.userName = q.text(1);
        p.pwhash = q.text(2);
        p.codeHash = q.text(3);
        p.expiresMs = q.integer(4);
        p.tries = static_cast<int>(q.integer(5));
    }
    return p;
}

void AccountStore::deletePendingLocked(const char *purpose, const std::string &key)
{
    Statement(m_db, "DELETE FROM pending_codes WHERE purpose = ? AND email_key = ?")
        .bind(1, std::string(purpose))
        .bind(2, key)
        .run();
}

// Sign-up passes accountWanted false and reset passes true; when the account's existence does not
// match, the refusal code is returned.
AccountStore::Outcome AccountStore::issueCode(const char *purpose, bool accountWanted, const char *refusal,
                                              const std::string &userName, const std::string &email,
                                              const std::string &digest, const std::string &securityCode)
{
    const std::string key = emailKey(email);
    {
        std::lock_guard lock(m_mutex);
        if (accountExistsLocked(key) != accountWanted)
            return {refusal};
    }
    // The slow hash runs outside the lock, so the account is looked at again after it.
    const std::string pwhash = hashPassword(digest);
    Outcome out{codes::success};
    out.securityCode = securityCode;
    out.userName = userName;
    std::lock_guard lock(m_mutex);
    if (accountExistsLocked(key) != accountWanted)
        return {refusal};
    // The expiry counts from the moment the code is stored; INSERT OR REPLACE also resets tries to
    // 0 and discards any earlier code.
    out.expiresMs = m_clock() + m_limits.codeLifetimeMs;
    Statement(m_db, "INSERT OR REPLACE INTO pending_codes(purpose, email_key, email, username, pwhash, code_hash,"
                    " expires_ms, tries) VALUES(?, ?, ?, ?, ?, ?, ?, 0)")
        .bind(1, std::string(purpose))
        .bind(2, key)
        .bind(3, email)
        .bind(4, userName)
        .bind(5, pwhash)
        .bind(6, hashHex(out.securityCode))
        .bind(7, out.expiresMs)
        .run();
    // Only the outcome carries the plain code; the table keeps its hash.
    return out;
}

AccountStore::Outcome AccountStore::redeemCode(const char *purpose, const std::string &key, const std::string &code,
                                               const std::string &digest, const std::string *userName,
                                               const std::function<Outcome(const PendingCode &)> &complete)
{
    PendingCode p;
    {
        std::lock_guard lock(m_mutex);
        // An absent or expired code, or one that has used up its tries, is refused before any slow
        // hashing.
        p = readPendingLocked(purpose, key);
        if (!p.found || p.expiresMs < m_clock())
            return {codes::wrongCode};
        if (p.tries >= m_limits.codeTries)
            return {codes::tooManyTries};
    }
    // The code must match and the digest must be the one given with the first phase.
    const bool codeOk = sameHash(hashHex(code), p.codeHash) && (!userName || *userName == p.userName);
    // The slow verify runs only after the code matched.
    const bool digestOk = codeOk && verifyPassword(p.pwhash, digest);

    std::lock_guard lock(m_mutex);
    Transaction t(m_db);
    const PendingCode now = readPendingLocked(purpose, key);
    // Comparing the code hash detects a new issueCode that replaced the code while the lock was
    // released.
    if (!now.found || now.codeHash != p.codeHash || now.expiresMs < m_clock())
        return {codes::wrongCode}; // replaced or used meanwhile
    if (now.tries >= m_limits.codeTries)
        return {codes::tooManyTries};
    if (!codeOk || !digestOk) {
        // A wrong try is counted and committed; with codeTries at 5, the sixth attempt gets
        // tooManyTries even with the right code.
        Statement(m_db, "UPDATE pending_codes SET tries = tries + 1 WHERE purpose = ? AND email_key = ?")
            .bind(1, std::string(purpose))
            .bind(2, key)
            .run();
        t.commit();
        return {codes::wrongCode};
    }
    // The completion runs with the lock held and inside the transaction; anything but success
    // rolls back its writes.
    Outcome out = complete(now);
    if (out.code == codes::success)
        t.commit();
    return out;
}

AccountStore::Outcome AccountStore::signFirst(const std::string &userName, const std::string &email,
                                              const std::string &digest)
{
    // An eight-digit decimal code.
    return issueCode(signUpPurpose, false, codes::addressTaken, userName, email, digest,
                     randomFrom("0123456789", 10, 8));
}

void AccountStore::dropPendingCode(const std::string &purpose, const std::string &email)
{
    std::lock_guard lock(m_mutex);
    // "reset" selects the reset code; any other purpose selects the sign-up code.
    deletePendingLocked(purpose == "reset" ? resetPurpose : signUpPurpose, emailKey(email));
}

AccountStore::Outcome AccountStore::signSecond(const std::string &email, const std::string &digest,
                                               const std::string &code)
{
    const std::string key = emailKey(email);
    return redeemCode(signUpPurpose, key, code, digest, nullptr, [&](const PendingCode &now) -> Outcome {
        // The account is checked again because another sign-up could have finished since the first
        // phase.
        if (accountExistsLocked(key))
            return {codes::addressTaken};
        Statement(m_db, "INSERT INTO accounts(username, email, email_key, pwhash, created_ms) VALUES(?, ?, ?, ?, ?)")
            .bind(1, now.userName)
            .bind(2, now.email)
            .bind(3, key)
            .bind(4, now.pwhash)
            .bind(5, m_clock())
            .run();
        // Removing the pending code in the same transaction means it can be redeemed only once.
        deletePendingLocked(signUpPurpose, key);
        return {codes::success};
    });
}

AccountStore::Outcome AccountStore::login(const std::string &email, const std::string &digest,
                                          const std::string &clientAddress)
{
    const std::string key = emailKey(email);
    std::int64_t accountId = 0;
    std::string pwhash;
    {
        std::lock_guard lock(m_mutex);
        // Failures are counted within failureWindowMs, both for this address key and for the
        // client address; reaching either limit locks out without verifying.
        const std::int64_t since = m_clock() - m_limits.failureWindowMs;
        Statement perAccount(m_db, "SELECT count(*) FROM failed_logins WHERE email_key = ? AND at_ms >= ?");
        perAccount.bind(1, key).bind(2, since).step();
        Statement perAddress(m_db, "SELECT count(*) FROM failed_logins WHERE address = ? AND at_ms >= ?");
        perAddress.bind(1, clientAddress).bind(2, since).step();
        if (perAccount.integer(0) >= m_limits.failuresPerAccount
            || perAddress.integer(0) >= m_limits.failuresPerAddress)
            return {codes::loginLocked};
        Statement q(m_db, "SELECT id, pwhash FROM accounts WHERE email_key = ?");
        q.bind(1, key);
        if (q.step()) {
            accountId = q.integer(0);
            pwhash = q.text(1);
        }
    }
    // accountId 0 means no account was found, since AUTOINCREMENT ids start at 1; an unknown
    // address is recorded as a failure like a wrong digest.
    const bool ok = accountId != 0 && verifyPassword(pwhash, digest);

    std::lock_guard lock(m_mutex);
    const std::int64_t now = m_clock();
    if (!ok) {
        // Recorded outside any transaction, so the failure stays even though no token changes.
        Statement(m_db, "INSERT INTO failed_logins(email_key, address, at_ms) VALUES(?, ?, ?)")
            .bind(1, key)
            .bind(2, clientAddress)
            .bind(3, now)
            .run();
        return {codes::wrongLogin};
    }
    Outcome out{codes::success};
    out.token = newToken();
    Transaction t(m_db);
    // A new sign-in ends the token before it.
    Statement(m_db, "INSERT OR REPLACE INTO retired_tokens(token_hash, account_id, retired_ms)"
                    " SELECT token_hash, id, ? FROM accounts WHERE id = ? AND token_hash IS NOT NULL")
        .bind(1, now)
        .bind(2, accountId)
        .run();
    // Matching on the pwhash read before verifying, so a reset in between leaves zero rows
    // changed.
    Statement(m_db, "UPDATE accounts SET token_hash = ?, session_check = ? WHERE id = ? AND pwhash = ?")
        .bind(1, hashHex(out.token))
        .bind(2, sessionCheck(out.token, digest))
        .bind(3, accountId)
        .bind(4, pwhash)
        .run();
    // Returning before commit also rolls back the retired-token insert.
    if (sqlite3_changes(m_db) != 1)
        return {codes::wrongLogin}; // the password was reset meanwhile
    // A successful sign-in clears this account's failures, but not those recorded for the client
    // address.
    Statement(m_db, "DELETE FROM failed_logins WHERE email_key = ?").bind(1, key).run();
    t.commit();
    return out;
}

AccountStore::Outcome AccountStore::resetFirst(const std::string &userName, const std::string &email,
                                               const std::string &digest)
{
    // The program accepts a reset code of exactly 32 characters.
    return issueCode(resetPurpose, true, codes::noSuchAccount, userName, email, digest,
                     randomFrom("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 32, 32));
}

AccountStore::Outcome AccountStore::resetSecond(const std::string &userName, const std::string &email,
                                                const std::string &digest, const std::string &code)
{
    const std::string key = emailKey(email);
    // The user name given now must match the first phase; the completion replaces the account's
    // password hash and user name.
    return redeemCode(resetPurpose, key, code, digest, &userName, [&](const PendingCode &now) -> Outcome {
        const std::int64_t stamp = m_clock();
        // The reset ends every token of the account.
        Statement(m_db, "INSERT OR REPLACE INTO retired_tokens(token_hash, account_id, retired_ms)"
                        " SELECT token_hash, id, ? FROM accounts WHERE email_key = ? AND token_hash IS NOT NULL")
            .bind(1, stamp)
            .bind(2, key)
            .run();
        Statement(m_db, "UPDATE accounts SET pwhash = ?, username = ?, token_hash = NULL, session_check = NULL"
                        " WHERE email_key = ?")
            .bind(1, now.pwhash)
            .bind(2, now.userName)
            .bind(3, key)
            .run();
        // No matching account gives noSuchAccount, and the transaction rolls back.
        if (sqlite3_changes(m_db) != 1)
            return {codes::noSuchAccount};
        deletePendingLocked(resetPurpose, key);
        Statement(m_db, "DELETE FROM failed_logins WHERE email_key = ?").bind(1, key).run();
        Outcome out{codes::success};
        // expiresMs carries the time of the reset.
        out.expiresMs = stamp;
        return out;
    });
}

std::string AccountStore::checkToken(const std::string &email, const std::string &digest, const std::string &token)
{
    const std::string key = emailKey(email);
    const std::string tokenHash = hashHex(token);
    std::lock_guard lock(m_mutex);
    Statement q(m_db, "SELECT id, token_hash, session_check FROM accounts WHERE email_key = ?");
    q.bind(1, key);
    // An unknown address gives tokenUnknown.
    if (!q.step())
        return codes::tokenUnknown;
    const std::int64_t id = q.integer(0);
    // An empty token never matches the current one; a matching token still needs the session check
    // to agree with the digest.
    if (!token.empty() && sameHash(tokenHash, q.text(1)))
        return sameHash(sessionCheck(token, digest), q.text(2)) ? codes::success : codes::sessionMismatch;
    Statement retired(m_db, "SELECT 1 FROM retired_tokens WHERE token_hash = ? AND account_id = ?");
    retired.bind(1, tokenHash).bind(2, id);
    // Retired tokens are looked up only for this account, so one account's old token says nothing
    // about another.
    return retired.step() ? codes::tokenReplaced : codes::tokenUnknown;
}

int AccountStore::accountCount()
{
    // Counts every account row under the mutex.
    std::lock_guard lock(m_mutex);
    Statement q(m_db, "SELECT count(*) FROM accounts");
    q.step();
    return static_cast<int>(q.integer(0));
}

} // namespace voxservice
