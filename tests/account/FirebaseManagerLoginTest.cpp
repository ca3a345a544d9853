// Login, registration and sign-out against the embedded services: every failure here is one the service
// itself produces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/AccountScripts.h"
#include "platform/services/Auth.h"
#include "support/AccountScreen.h"

using testing_support::AccountScreen;
namespace scripts = account_scripts;

namespace {

bool Logged(AccountScreen& screen, const std::string& text) { return screen.engine().log().Contains(text); }

bool LogMentions(AccountScreen& screen, const std::string& part) {
    for (const auto& entry : screen.engine().log().Entries())
        if (entry.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(AccountRegister, TheServicesRefusalsShowTheirMessages) {
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("Taken", "taken@example.com", "secret-1") + "button SignOutButton\n");
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        const char* message;
        const char* logged;
    };
    for (const Case& c : {Case{"e-mail in use", "taken@example.com", "secret-2", "Email Already In Use", "Service error 8:"},
                          Case{"invalid e-mail", "not-an-address", "secret-2", "Register Failed!", "Service error 11:"},
                          Case{"weak password", "new@example.com", "abc", "Weak Password", "Service error 23:"},
                          Case{"missing e-mail", "", "secret-2", "Missing Email", "Service error 37:"},
                          Case{"missing password", "new@example.com", "", "Missing Password", "Service error 38:"}}) {
        screen.engine().log().Clear();
        screen.Play(scripts::Register("Newcomer", c.email, c.password));
        auto state = screen.State();
        EXPECT_EQ(state["labels"]["warningRegisterText"], c.message) << c.what;
        EXPECT_TRUE(LogMentions(screen, std::string("Failed to register task with One or more errors occurred.\n ---> ") +
                                            c.logged))
            << c.what;
        EXPECT_EQ(state["fields"]["usernameRegisterField"], "Newcomer") << "a refusal keeps the fields: " << c.what;
        EXPECT_EQ(state["user"]["email"], "taken@example.com") << "User stays the last one signed in";
    }
}

TEST(AccountRegister, ARegistrationSignsInNamesTheAccountAndOnlyClearsTheFields) {
    AccountScreen screen;
    screen.Play("settle\ntype emailLoginField left@over\n" + scripts::Register("Ada", "Ada@Example.com", "secret-1"));
    auto state = screen.State();
    EXPECT_EQ(state["labels"]["warningRegisterText"], "");
    EXPECT_EQ(state["labels"]["confirmLoginText"], "") << "no confirmation";
    for (const char* field : {"emailLoginField", "usernameRegisterField", "emailRegisterField"})
        EXPECT_EQ(state["fields"][field], "") << field;
    for (const char* field : {"passwordLoginField", "passwordRegisterField", "passwordRegisterVerifyField"})
        EXPECT_EQ(state["fields"][field], 0) << field;
    EXPECT_EQ(state["fields"]["xpField"], "") << "a registration loads no statistics";
    EXPECT_EQ(state["user"]["email"], "ada@example.com");
    EXPECT_EQ(state["user"]["displayName"], "Ada");
    EXPECT_EQ(screen.services().DefaultAuth().CurrentUser()->DisplayName, "Ada");
}

TEST(AccountRegister, AMissingNameComesBeforeMismatchedPasswordsAndNeitherSendsAnything) {
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("", "ann@example.com", "secret-1", "secret-2"));
    EXPECT_EQ(screen.Label("warningRegisterText"), "Missing Username");
    screen.Play(scripts::Register("Ann", "ann@example.com", "secret-1", "Secret-1"));
    EXPECT_EQ(screen.Label("warningRegisterText"), "Password Does Not Match!");
    EXPECT_FALSE(screen.manager().User);
    screen.Play(scripts::Login("ann@example.com", "secret-1"));
    EXPECT_EQ(screen.Label("warningLoginText"), "Account does not exist") << "no account was made";

    screen.Play(scripts::Register("   ", "ann@example.com", "secret-1"));
    EXPECT_EQ(screen.Label("warningRegisterText"), "") << "a name of blanks is a name";
    EXPECT_EQ(screen.State()["user"]["displayName"], "   ");
}

TEST(AccountLogin, TheServicesRefusalsShowTheirMessages) {
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("Ada", "ada@example.com", "secret-1") + "button SignOutButton\n");
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        const char* message;
    };
    for (const Case& c : {Case{"invalid e-mail", "ada-at-example", "secret-1", "Invalid Email"},
                          Case{"wrong password", "ada@example.com", "secret-2", "Wrong Password"},
                          Case{"unknown user", "bob@example.com", "secret-1", "Account does not exist"},
                          Case{"missing e-mail", "", "secret-1", "Missing Email"},
                          Case{"missing password", "ada@example.com", "", "Missing Password"}}) {
        screen.engine().log().Clear();
        screen.Play(scripts::Login(c.email, c.password));
        auto state = screen.State();
        EXPECT_EQ(state["labels"]["warningLoginText"], c.message) << c.what;
        EXPECT_EQ(state["labels"]["confirmLoginText"], "") << c.what;
        EXPECT_TRUE(LogMentions(screen, "Failed to register task with ")) << c.what;
        EXPECT_EQ(state["fields"]["emailLoginField"], c.email) << "a refusal keeps the fields: " << c.what;
        EXPECT_FALSE(screen.services().DefaultAuth().CurrentUser()) << c.what;
    }
}

TEST(AccountLogin, TenWrongPasswordsInARowThrottleTheAccountAndShowLoginFailed) {
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("Ada", "ada@example.com", "secret-1") + "button SignOutButton\n");
    for (int i = 0; i < 10; ++i) {
        screen.Play(scripts::Login("ada@example.com", "guess-" + std::to_string(i)));
        ASSERT_EQ(screen.Label("warningLoginText"), "Wrong Password") << i;
    }
    screen.engine().log().Clear();
    screen.Play(scripts::Login("ada@example.com", "secret-1"));
    EXPECT_EQ(screen.Label("warningLoginText"), "Login Failed!") << "too many requests, even with the right password";
    EXPECT_TRUE(LogMentions(screen, "Service error 13:"));
    EXPECT_EQ(screen.Label("confirmLoginText"), "");
}

TEST(AccountLogin, LoggedInShowsForTwoSecondsThenTheFieldsEmptyAndTheNameShows) {
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("Ada", "ada@example.com", "secret-1") + "button SignOutButton\n" +
                scripts::Login("ada@example.com", "wrong-one") +
                "type usernameRegisterField leftover\ntype emailLoginField ada@example.com\n"
                "type passwordLoginField secret-1\nbutton LoginButton\n");
    screen.FramesUntil([&] { return screen.Label("confirmLoginText") == "Logged In"; });
    const double shownAt = screen.engine().time().timePrecise();
    auto state = screen.State();
    EXPECT_EQ(state["labels"]["warningLoginText"], "") << "the earlier failure's message goes";
    EXPECT_EQ(state["fields"]["emailLoginField"], "ada@example.com") << "the fields stay while the message shows";
    EXPECT_EQ(state["user"]["displayName"], "Ada");
    EXPECT_TRUE(Logged(screen, "User signed in successfully: Ada (ada@example.com)"));

    screen.FramesUntil([&] { return screen.Label("confirmLoginText").empty(); });
    EXPECT_NEAR(screen.engine().time().timePrecise() - shownAt, 2.0, 1.0 / 60 + 1e-6);
    state = screen.State();
    EXPECT_EQ(state["fields"]["usernameField"], "Ada");
    for (const char* field : {"emailLoginField", "usernameRegisterField", "emailRegisterField"})
        EXPECT_EQ(state["fields"][field], "") << field;
    for (const char* field : {"passwordLoginField", "passwordRegisterField", "passwordRegisterVerifyField"})
        EXPECT_EQ(state["fields"][field], 0) << field;
}

TEST(AccountLogin, SignOutEmptiesTheFieldsAndKeepsTheLastUser) {
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("Ada", "ada@example.com", "secret-1") + "button SignOutButton\n" +
                scripts::LoginAndWait("ada@example.com", "secret-1") +
                "type emailLoginField someone@example.com\ntype passwordRegisterField typed\n"
                "button SignOutButton\n");
    auto state = screen.State();
    EXPECT_EQ(state["fields"]["emailLoginField"], "");
    EXPECT_EQ(state["fields"]["passwordRegisterField"], 0);
    EXPECT_EQ(state["user"]["email"], "ada@example.com") << "sign-out keeps User";
    EXPECT_FALSE(screen.services().DefaultAuth().CurrentUser()) << "the service has signed out";
}

TEST(AccountSafeguards, APasswordReachesNoLogLineNoDumpAndNoFile) {
    const std::string password = "Zebra-Password-77";
    AccountScreen screen;
    screen.Play("settle\n" + scripts::Register("Ada", "ada@example.com", password) + "button SignOutButton\n" +
                scripts::Login("ada@example.com", password + "x") + "type passwordLoginField " + password +
                "\ntype passwordRegisterField " + password + "\n");
    EXPECT_EQ(screen.State().dump().find("Zebra"), std::string::npos) << screen.State().dump();
    EXPECT_EQ(screen.State()["fields"]["passwordLoginField"], password.size());
    screen.Play("button LoginButton\nsettle\nwait 2.1\n");
    ASSERT_TRUE(screen.manager().User);
    for (const auto& entry : screen.engine().log().Entries()) EXPECT_EQ(entry.text.find("Zebra"), std::string::npos) << entry.text;
    for (const auto& file : std::filesystem::recursive_directory_iterator(screen.dir.path())) {
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        EXPECT_EQ(content.str().find("Zebra"), std::string::npos) << file.path();
    }
}
