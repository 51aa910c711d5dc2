/*
 * Tests the account entry rules without any dialog: the forbidden letters, the address pattern,
 * trimming, code-point counting, and the checks each dialog runs in order. Each parameterised
 * suite takes a case struct whose name becomes the test name, with every non-alphanumeric
 * character turned into an underscore. The check cases work on copies of the typed entries, so
 * each test compares both the returned message and what the check left in every field. An empty
 * message means every check passed.
 */
#include "account/accountchecks.h"
#include "account/accountrules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Thirty-two mixed-case hex characters, the exact length the reset code check accepts; the code
// tests cut or extend it by one.
const QString thirtyTwo = QStringLiteral("0123456789abcdef0123456789ABCDEF");

struct TextCase
{
    const char *name;
    QString text;
    bool expected;
};

// Google Test finds this by argument-dependent lookup and prints a failing case by its name
// instead of its raw bytes.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

// --- The letters the protocol cannot carry ---------------------------------

class ForbiddenLetter : public ::testing::TestWithParam<TextCase>
{
};

// Each case gives a text and whether hasforbiddenletter should find one of the six refused letters
// in it.
TEST_P(ForbiddenLetter, IsFound)
{
    EXPECT_EQ(hasforbiddenletter(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, ForbiddenLetter,
    ::testing::Values(TextCase{"ampersand", "a&b", true}, TextCase{"plus", "+abc", true},
                      TextCase{"slash", "abc/", true}, TextCase{"hash", "a#", true},
                      TextCase{"percent", "10%", true}, TextCase{"equals", "x=y", true},
                      // "?" is listed in the messages but is not one of the six.
                      TextCase{"question mark", "what?", false}, TextCase{"quote", "\"quoted\"", false},
                      TextCase{"plain", "Mary_Jones-1.2", false}, TextCase{"empty", "", false},
                      TextCase{"fullwidth plus", QString::fromUtf8("a\xef\xbc\x8b"), false}),
    [](const auto &info) {
        // Test names allow only letters, digits and underscores, so "question mark" becomes
        // question_mark.
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// --- The address pattern ----------------------------------------------------

class EmailPattern : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(EmailPattern, Matches)
{
    // The address is streamed on failure so the failing text appears beside the case name.
    EXPECT_EQ(isemailaccount(GetParam().text), GetParam().expected) << GetParam().text.toStdString();
}

// The whole text must match: no space or line feed around it, exactly one @, a non-empty local
// part, and short endings. So .info and .c fail, mail.co.uk passes, and mail.example.com fails.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailPattern,
    ::testing::Values(TextCase{"plain", "mary@example.com", true}, TextCase{"two letters", "a@b.de", true},
                      TextCase{"country under second level", "john.smith@mail.co.uk", true},
                      TextCase{"dots and hyphens", "a.b-c_d@my-host.org", true},
                      TextCase{"digits", "123@456.789", true},
                      TextCase{"four letter domain", "mary@example.info", false},
                      TextCase{"one letter domain", "mary@example.c", false},
                      TextCase{"dotted host", "mary@mail.example.com", false},
                      TextCase{"no at", "mary.example.com", false}, TextCase{"two ats", "a@b@c.com", false},
                      TextCase{"no local part", "@example.com", false},
                      TextCase{"space inside", "ma ry@example.com", false},
                      TextCase{"leading space", " mary@example.com", false},
                      TextCase{"trailing line feed", "mary@example.com\n", false},
                      TextCase{"text after address", "mary@example.com x", false},
                      // Word characters are ASCII letters, digits and underscore only.
                      TextCase{"accented local part", QString::fromUtf8("jos\xc3\xa9@example.com"), false},
                      TextCase{"accented domain", QString::fromUtf8("jose@ex\xc3\xa4mple.com"), false},
                      TextCase{"Arabic digit", QString::fromUtf8("\xd9\xa3@example.com"), false},
                      TextCase{"empty", "", false}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(TrimEntry, RemovesSpacesAndControlCharactersAtBothEndsOnly)
{
    // The spaces, tab, CR and LF in front and the control characters at the end are removed, while
    // the space between a and b stays.
    EXPECT_EQ(trimEntry(QStringLiteral(" \t\r\n a b \x01\x7f")), QStringLiteral("a b"));
    EXPECT_EQ(trimEntry(QString::fromUtf8("\xc2\x85x\xc2\x9f")), QStringLiteral("x"));
    // Six spaces trim to an empty string, which compares equal to QString().
    EXPECT_EQ(trimEntry(QStringLiteral("      ")), QString());
    // A letter that merely looks blank is kept.
    EXPECT_EQ(trimEntry(QString::fromUtf8("\xe3\x80\x80x")), QString::fromUtf8("\xe3\x80\x80x"));
}

TEST(CharacterCount, CountsCodePoints)
{
    // The four-byte UTF-8 sequence is one code point but two UTF-16 units, so the count is 3,
    // where QString::size would give 4.
    EXPECT_EQ(characterCount(QString::fromUtf8("ab\xf0\x9f\x98\x80")), 3);
    EXPECT_EQ(characterCount(QString()), 0);
}

// --- Sign-in dialog ---------------------------------------------------------

namespace {

struct SignInCase
{
    const char *name;
    SignInEntries typed;
    QString message;
    SignInEntries after; // the boxes once the checks ran
};

void PrintTo(const SignInCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

class SignInChecks : public ::testing::TestWithParam<SignInCase>
{
};

// Runs checkSignIn on a copy so the case's after entries can be compared with what the checks
// trimmed.
TEST_P(SignInChecks, InOrder)
{
    const SignInCase &c = GetParam();
    SignInEntries e = c.typed;
    EXPECT_EQ(checkSignIn(e), c.message);
    EXPECT_EQ(e.emailaccount, c.after.emailaccount);
    EXPECT_EQ(e.password, c.after.password);
}

// The rows fix the order: address empty, address letters, address pattern, password empty,
// password length, password letters. The first failure stops the rest, so later fields stay as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Order, SignInChecks,
    ::testing::Values(
        // An empty address stops before the password box is trimmed.
        SignInCase{"empty address", {"  ", " secret "}, "Please input Email account!", {"", " secret "}},
        SignInCase{"letter in address", {"a=b@c.com", "x"}, "Please make sure the email account is correct!",
                   {"a=b@c.com", "x"}},
        SignInCase{"letter wins over pattern", {"a+b", ""}, "Please make sure the email account is correct!",
                   {"a+b", ""}},
        SignInCase{"info refused", {"a@b.info", "secret"}, "Please input correct Email account!",
                   {"a@b.info", "secret"}},
        SignInCase{"empty password", {" a@b.co.uk ", " \t "}, "Please input password!", {"a@b.co.uk", ""}},
        SignInCase{"five characters", {"a@b.com", " 12345 "}, "Please input correct password!", {"a@b.com", "12345"}},
        // Length is checked before the letters in this dialog.
        SignInCase{"short with letter", {"a@b.com", "a&b"}, "Please input correct password!", {"a@b.com", "a&b"}},
        SignInCase{"letter in password", {"a@b.com", "abc%def"}, "Please make sure the password is correct!",
                   {"a@b.com", "abc%def"}},
        SignInCase{"six after trimming", {"\ta@b.com\n", "  123456  "}, "", {"a@b.com", "123456"}},
        SignInCase{"question mark passes", {"a@b.com", "what?is"}, "", {"a@b.com", "what?is"}}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// --- Sign-up and reset, first phase ----------------------------------------

namespace {

struct FirstPhaseCase
{
    const char *name;
    AccountEntries typed;
    QString signupMessage;
    QString resetMessage;
    AccountEntries after;
};

void PrintTo(const FirstPhaseCase &c, std::ostream *os)
{
    *os << c.name;
}

const AccountEntries good{"Mary", "mary@example.co.uk", "secret", "secret"};

// Takes the entries by value and sets one field through a member pointer, so good stays intact and
// each case changes just that field.
AccountEntries with(AccountEntries e, QString AccountEntries::*field, const QString &value)
{
    e.*field = value;
    return e;
}

} // namespace

class FirstPhaseChecks : public ::testing::TestWithParam<FirstPhaseCase>
{
};

// The same cases run through checkSignupFirst and checkResetFirst; the two differ only in the
// wording of some messages.
TEST_P(FirstPhaseChecks, SignUp)
{
    const FirstPhaseCase &c = GetParam();
    AccountEntries e = c.typed;
    EXPECT_EQ(checkSignupFirst(e), c.signupMessage);
    EXPECT_EQ(e.username, c.after.username);
    EXPECT_EQ(e.emailaccount, c.after.emailaccount);
    EXPECT_EQ(e.password, c.after.password);
    EXPECT_EQ(e.confirmation, c.after.confirmation);
}

TEST_P(FirstPhaseChecks, Reset)
{
    const FirstPhaseCase &c = GetParam();
    AccountEntries e = c.typed;
    EXPECT_EQ(checkResetFirst(e), c.resetMessage);
    EXPECT_EQ(e.username, c.after.username);
    EXPECT_EQ(e.emailaccount, c.after.emailaccount);
    EXPECT_EQ(e.password, c.after.password);
    EXPECT_EQ(e.confirmation, c.after.confirmation);
}

// The message texts as the dialogs show them; the ForbiddenLetter cases pin which letters are
// actually refused.
const QString nameLetter = QStringLiteral("User name cannot has letter: \" + / ? % # & \" !");
const QString passwordLetter = QStringLiteral("Password cannot has letter: \" + / ? % # & \" !");
const QString tooShort = QStringLiteral("Password length must be greater than or equal to 6!");

// First-phase order: user name empty, user name letters, address empty, address letters, address
// pattern, password empty, password letters, password length, confirmation empty, confirmation
// equal. Unlike sign-in, letters come before length here, so the short a# gets the letter message.
// The confirmation is compared after trimming and is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Order, FirstPhaseChecks,
    ::testing::Values(
        FirstPhaseCase{"empty user name",
                       {" \t", " x ", " y ", " z "},
                       "Please input user name!",
                       "Please input user name!",
                       {"", " x ", " y ", " z "}},
        // "=" is refused although the message does not list it.
        FirstPhaseCase{"equals in user name", with(good, &AccountEntries::username, " a=b "), nameLetter, nameLetter,
                       with(good, &AccountEntries::username, "a=b")},
        FirstPhaseCase{"empty address",
                       {"Mary", "   ", " secret", "secret"},
                       "Please input the email account!",
                       "Please input Email account!",
                       {"Mary", "", " secret", "secret"}},
        FirstPhaseCase{"slash in address", with(good, &AccountEntries::emailaccount, "a/b@c.com"),
                       "The email account cannot has letter: \"+ / ? % # & \" !",
                       "Email account cannot has letter: \"+ / ? % # & \" !",
                       with(good, &AccountEntries::emailaccount, "a/b@c.com")},
        FirstPhaseCase{"info refused", with(good, &AccountEntries::emailaccount, "mary@example.info"),
                       "Please input correct email account!", "Please input correct Email account!",
                       with(good, &AccountEntries::emailaccount, "mary@example.info")},
        FirstPhaseCase{"six spaces are empty", with(good, &AccountEntries::password, "      "), "Please input password!",
                       "Please input password!", with(good, &AccountEntries::password, "")},
        FirstPhaseCase{"hash in short password", with(good, &AccountEntries::password, "a#"), passwordLetter,
                       passwordLetter, with(good, &AccountEntries::password, "a#")},
        FirstPhaseCase{"five characters", with(with(good, &AccountEntries::password, " 12345 "),
                                               &AccountEntries::confirmation, "12345"),
                       tooShort, tooShort,
                       with(with(good, &AccountEntries::password, "12345"), &AccountEntries::confirmation, "12345")},
        FirstPhaseCase{"empty confirmation", with(good, &AccountEntries::confirmation, "\t"),
                       "Please input conform password!", "Please input conform password!",
                       with(good, &AccountEntries::confirmation, "")},
        FirstPhaseCase{"confirmation differs", with(good, &AccountEntries::confirmation, "Secret"),
                       "Please make sure the conform Password is same with Password!",
                       "Please make sure the conform Password is same with Password !",
                       with(good, &AccountEntries::confirmation, "Secret")},
        FirstPhaseCase{"all good after trimming",
                       {" Mary ", " mary@example.co.uk\r\n", " 123456 ", "123456 "},
                       "",
                       "",
                       {"Mary", "mary@example.co.uk", "123456", "123456"}},
        FirstPhaseCase{"question mark passes", with(with(good, &AccountEntries::password, "what?is"),
                                                    &AccountEntries::confirmation, "what?is"),
                       "", "",
                       with(with(good, &AccountEntries::password, "what?is"), &AccountEntries::confirmation,
                            "what?is")}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// --- Second phases -----------------------------------------------------------

TEST(SecurityCodeChecks, SignUpTakesAnyCodeThatIsNotBlank)
{
    // The sign-up message for a missing code is two lines joined by CR LF.
    const QString missing = QStringLiteral(
        "Please input Security code!\r\nIf you do not have Security code yet, please click \"Get security "
        "code\"button, your email account will receive a email from Tolmere that contain Security code.");
    struct
    {
        QString typed;
        QString message;
        QString after;
    } cases[] = {{"", missing, ""}, {" \t\r\n", missing, ""}, {" 7 ", "", "7"}, {thirtyTwo, "", thirtyTwo}};
    for (const auto &c : cases) {
        QString code = c.typed;
        EXPECT_EQ(checkSignupCode(code), c.message) << c.typed.toStdString();
        EXPECT_EQ(code, c.after);
    }
}

// A reset code passes only when it is exactly 32 characters after trimming; 31, 33 and an empty
// code are refused.
TEST(SecurityCodeChecks, ResetWantsExactlyThirtyTwoCharacters)
{
    const QString wrong = QStringLiteral("Please conform verity is correct!");
    struct
    {
        QString code;
        QString message;
    } cases[] = {
        {thirtyTwo.left(31), wrong},
        {thirtyTwo, ""},
        {thirtyTwo + "0", wrong},
        {"  " + thirtyTwo + "\r\n", ""}, // trimmed before counting
        {"  " + thirtyTwo.left(31) + " ", wrong},
        {"", wrong},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkResetCode(c.code), c.message) << c.code.toStdString();
}
