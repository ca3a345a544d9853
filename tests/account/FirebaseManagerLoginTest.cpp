// Login, registration and sign-out against the embedded services: every failure here is one the service
// itself produces.

#include <gtest/gtest.h>

#include <filesystem>

#include "account/AccountScripts.h"
#include "platform/services/Auth.h"
#include "support/AccountScreen.h"
#include "support/ReadFile.h"

using test_support::AccountScreen;
namespace scripts = account_scripts;

namespace {

bool Logged(AccountScreen& screen, const std::string& text) { return screen.engine().log().Contains(text); }

// Searches inside each entry's text, for messages of which the test fixes only a part, such as a
// service error up to its code.
bool LogMentions(AccountScreen& screen, const std::string& part) {
    for (const auto& entry : screen.engine().log().Entries())
        if (entry.text.find(part) != std::string::npos) return true;
    return false;
}

void ExpectLoginAndRegisterFieldsEmpty(const nlohmann::ordered_json& state) {
    for (const char* field : {"emailLoginField", "usernameRegisterField", "emailRegisterField"})
        EXPECT_EQ(state["fields"][field], "") << field;
    // The state gives a password field as its number of characters, so an empty one compares with
    // 0 and not with an empty string.
    for (const char* field : {"passwordLoginField", "passwordRegisterField", "passwordRegisterVerifyField"})
        EXPECT_EQ(state["fields"][field], 0) << field;
}

// Ada has an account ("ada@example.com", "secret-1") and nobody is signed in.
std::string AdaSignedUpAndOut() {
    // The first settle waits for the services before the form is used. Registering also signs Ada
    // in, which is why a sign-out has to follow.
    return "settle\n" + scripts::Register("Ada", "ada@example.com", "secret-1") + "button SignOutButton\n";
}

// One row of a refusal table: what is typed, the label text expected for it, and the service's
// error number. The number is kept as text because it is only joined into the expected log line.
struct Refusal {
    const char* email;
    const char* password;
    const char* message;
    const char* code;
};

// A failure the service reports: its message in the label, its code in the log, the fields kept.
void ExpectRefusal(AccountScreen& screen, const std::string& script, const char* label, const char* message,
                   const std::string& code, const char* field, const char* typed) {
    // Emptied first, so that the code found below was logged by this script and not by an earlier
    // row.
    screen.engine().log().Clear();
    screen.Play(script);
    auto state = screen.State();
    EXPECT_EQ(state["labels"][label], message) << code;
    // The colon closes the number: a search for code 3 could not be met by an entry for code 37.
    EXPECT_TRUE(LogMentions(
        screen,
        "Failed to register task with One or more errors occurred.\n ---> Service error " + code + ":"))
        << code;
    EXPECT_EQ(state["fields"][field], typed) << "a refusal keeps the fields: " << code;
}

}  // namespace

TEST(AccountRegister, TheServicesRefusalsShowTheirMessages) {
    AccountScreen screen;
    // Gives the first row an address that is already in use. The sign-out ends the service's
    // session, yet the screen's User must go on naming this account through all the refusals
    // below.
    screen.Play("settle\n" + scripts::Register("Taken", "taken@example.com", "secret-1") +
                "button SignOutButton\n");
    // Each row gets one input wrong and runs on the same screen as the row before. Code 11 shows
    // the general failure text here, while the login form has a text of its own for the same code.
    for (const Refusal& c : {Refusal{"taken@example.com", "secret-2", "Email Already In Use", "8"},
                             Refusal{"not-an-address", "secret-2", "Register Failed!", "11"},
                             Refusal{"new@example.com", "abc", "Weak Password", "23"},
                             Refusal{"", "secret-2", "Missing Email", "37"},
                             Refusal{"new@example.com", "", "Missing Password", "38"}}) {
        // The typed name is the same in each row, so it can show that the form was kept. The email
        // could not do so in the row where it is empty.
        ExpectRefusal(screen, scripts::Register("Newcomer", c.email, c.password), "warningRegisterText",
                      c.message, c.code, "usernameRegisterField", "Newcomer");
        EXPECT_EQ(screen.State()["user"]["email"], "taken@example.com")
            << "User stays the last one signed in";
    }
}

TEST(AccountRegister, ARegistrationSignsInNamesTheAccountAndOnlyClearsTheFields) {
    AccountScreen screen;
    // The login form gets a leftover address, so the check below also shows that registering
    // empties the other form. The mixed-case address is expected back in lower case.
    screen.Play("settle\ntype emailLoginField left@over\n" +
                scripts::Register("Ada", "Ada@Example.com", "secret-1"));
    auto state = screen.State();
    EXPECT_EQ(state["labels"]["warningRegisterText"], "");
    EXPECT_EQ(state["labels"]["confirmLoginText"], "") << "no confirmation";
    ExpectLoginAndRegisterFieldsEmpty(state);
    EXPECT_EQ(state["fields"]["xpField"], "") << "a registration loads no statistics";
    EXPECT_EQ(state["user"]["email"], "ada@example.com");
    EXPECT_EQ(state["user"]["displayName"], "Ada");
    // The state's user is the screen's User, which can outlast a session, so the service's current
    // user is asked for the name as well.
    EXPECT_EQ(screen.services().DefaultAuth().CurrentUser()->DisplayName, "Ada");
}

TEST(AccountRegister, AMissingNameComesBeforeMismatchedPasswordsAndNeitherSendsAnything) {
    AccountScreen screen;
    // Two rules are broken at once, an empty name and passwords that differ, so the message tells
    // which is checked first.
    screen.Play("settle\n" + scripts::Register("", "ann@example.com", "secret-1", "secret-2"));
    EXPECT_EQ(screen.Label("warningRegisterText"), "Missing Username");
    // The passwords differ only in the case of one letter, so a comparison that ignored case would
    // let them through.
    screen.Play(scripts::Register("Ann", "ann@example.com", "secret-1", "Secret-1"));
    EXPECT_EQ(screen.Label("warningRegisterText"), "Password Does Not Match!");
    EXPECT_FALSE(screen.manager().User);
    // An unset User shows only that nobody is signed in. Trying to log in asks the service whether
    // the account exists.
    screen.Play(scripts::Login("ann@example.com", "secret-1"));
    EXPECT_EQ(screen.Label("warningLoginText"), "Account does not exist") << "no account was made";

    // Three blanks pass the check for an empty name and are stored untrimmed. The address is still
    // free, because the two attempts above made no account.
    screen.Play(scripts::Register("   ", "ann@example.com", "secret-1"));
    EXPECT_EQ(screen.Label("warningRegisterText"), "") << "a name of blanks is a name";
    EXPECT_EQ(screen.State()["user"]["displayName"], "   ");
}

TEST(AccountLogin, TheServicesRefusalsShowTheirMessages) {
    AccountScreen screen;
    screen.Play(AdaSignedUpAndOut());
    // Rows two and three separate the causes: Ada's address with a wrong password, then her
    // password with an address nobody registered. The single wrong password here stays well below
    // the ten that throttle an account in the next test.
    for (const Refusal& c : {Refusal{"ada-at-example", "secret-1", "Invalid Email", "11"},
                             Refusal{"ada@example.com", "secret-2", "Wrong Password", "12"},
                             Refusal{"bob@example.com", "secret-1", "Account does not exist", "14"},
                             Refusal{"", "secret-1", "Missing Email", "37"},
                             Refusal{"ada@example.com", "", "Missing Password", "38"}}) {
        // The email is also the text expected to stay in the field, including the row where it is
        // empty.
        ExpectRefusal(screen, scripts::Login(c.email, c.password), "warningLoginText", c.message, c.code,
                      "emailLoginField", c.email);
        EXPECT_EQ(screen.Label("confirmLoginText"), "") << c.code;
        EXPECT_FALSE(screen.services().DefaultAuth().CurrentUser()) << c.code;
    }
}

TEST(AccountLogin, TenWrongPasswordsInARowThrottleTheAccountAndShowLoginFailed) {
    AccountScreen screen;
    screen.Play(AdaSignedUpAndOut());
    // Attempts 0 to 9 are still answered as wrong passwords, and the throttle shows on the one
    // after them. ASSERT ends the test at the first different answer, since the rest depends on
    // exactly ten refusals.
    for (int i = 0; i < 10; ++i) {
        screen.Play(scripts::Login("ada@example.com", "guess-" + std::to_string(i)));
        ASSERT_EQ(screen.Label("warningLoginText"), "Wrong Password") << i;
    }
    // Without this the log would still hold the ten earlier refusals, and the search for code 13
    // could not be tied to the eleventh attempt.
    screen.engine().log().Clear();
    screen.Play(scripts::Login("ada@example.com", "secret-1"));
    EXPECT_EQ(screen.Label("warningLoginText"), "Login Failed!")
        << "too many requests, even with the right password";
    EXPECT_TRUE(LogMentions(screen, "Service error 13:"));
    EXPECT_FALSE(screen.services().DefaultAuth().CurrentUser());
    EXPECT_EQ(screen.Label("confirmLoginText"), "");
}

TEST(AccountLogin, LoggedInShowsForTwoSecondsThenTheFieldsEmptyAndTheNameShows) {
    AccountScreen screen;
    // The failed login leaves a warning that the good one has to clear, and the register form gets
    // a leftover that the login must empty too. The last press has no settle after it, so that the
    // frames can be watched from there.
    screen.Play(AdaSignedUpAndOut() + scripts::Login("ada@example.com", "wrong-one") +
                "type usernameRegisterField leftover\ntype emailLoginField ada@example.com\n"
                "type passwordLoginField secret-1\nbutton LoginButton\n");
    screen.FramesUntil([&] { return screen.Label("confirmLoginText") == "Logged In"; });
    const double shownAt = screen.engine().time().timePrecise();
    auto state = screen.State();
    EXPECT_EQ(state["labels"]["warningLoginText"], "") << "the earlier failure's message goes";
    EXPECT_EQ(state["fields"]["emailLoginField"], "ada@example.com")
        << "the fields stay while the message shows";
    EXPECT_EQ(state["user"]["displayName"], "Ada");
    EXPECT_TRUE(Logged(screen, "User signed in successfully: Ada (ada@example.com)"));

    screen.FramesUntil([&] { return screen.Label("confirmLoginText").empty(); });
    // Both moments are noticed only when a frame ends, so the measured time may differ from two
    // seconds by one frame of 1/60 s; the small extra term allows for rounding.
    EXPECT_NEAR(screen.engine().time().timePrecise() - shownAt, 2.0, 1.0 / 60 + 1e-6);
    state = screen.State();
    EXPECT_EQ(state["fields"]["usernameField"], "Ada");
    ExpectLoginAndRegisterFieldsEmpty(state);
}

TEST(AccountLogin, SignOutEmptiesTheFieldsAndKeepsTheLastUser) {
    AccountScreen screen;
    // The fields are typed after the login has run its course, because a finished login empties
    // both forms and would leave the sign-out nothing to clear.
    screen.Play(AdaSignedUpAndOut() + scripts::LoginAndWait("ada@example.com", "secret-1") +
                "type emailLoginField someone@example.com\ntype passwordRegisterField typed\n"
                "button SignOutButton\n");
    auto state = screen.State();
    EXPECT_EQ(state["fields"]["emailLoginField"], "");
    EXPECT_EQ(state["fields"]["passwordRegisterField"], 0);
    EXPECT_EQ(state["user"]["email"], "ada@example.com") << "sign-out keeps User";
    EXPECT_FALSE(screen.services().DefaultAuth().CurrentUser()) << "the service has signed out";
}

TEST(AccountSafeguards, APasswordReachesNoLogLineNoDumpAndNoFile) {
    // The searches look for the first word alone, so they also catch the mistyped password, which
    // is this one with an x added, and a partial copy that keeps the beginning.
    const std::string password = "Zebra-Password-77";
    AccountScreen screen;
    // Takes the password through a registration and a refused login, then leaves it in a field of
    // each form, so that the dump is searched while the fields are filled.
    screen.Play("settle\n" + scripts::Register("Ada", "ada@example.com", password) +
                "button SignOutButton\n" + scripts::Login("ada@example.com", password + "x") +
                "type passwordLoginField " + password + "\ntype passwordRegisterField " + password + "\n");
    EXPECT_EQ(screen.State().dump().find("Zebra"), std::string::npos) << screen.State().dump();
    // Proves that the field was filled when the dump was searched: the state gives its length, 17,
    // in place of the text.
    EXPECT_EQ(screen.State()["fields"]["passwordLoginField"], password.size());
    // The password is already in the field, so only the button is pressed. The 2.1 seconds outlast
    // the two-second message, so what the screen does after it is searched as well.
    screen.Play("button LoginButton\nsettle\nwait 2.1\n");
    ASSERT_TRUE(screen.manager().User);
    for (const auto& entry : screen.engine().log().Entries())
        EXPECT_EQ(entry.text.find("Zebra"), std::string::npos) << entry.text;
    // The walk is recursive, so what the services keep in subfolders of the screen's directory is
    // searched too.
    for (const auto& file : std::filesystem::recursive_directory_iterator(screen.dir.path()))
        EXPECT_EQ(test_support::ReadFile(file.path()).find("Zebra"), std::string::npos) << file.path();
}
