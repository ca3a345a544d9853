// The account screen against services that answer when the test says: a start-up check still running
// or failing, requests cancelled or answered late, every error code, reads that fail.

#include <gtest/gtest.h>

#include "account/AccountScripts.h"
#include "support/AccountScreen.h"
#include "support/ScriptedServices.h"

using services::DependencyStatus;
using test_support::AccountScreen;
using test_support::ScriptedServices;
namespace scripts = account_scripts;

namespace {

// Every test gets its own screen and scripted services, and a request stays open until the test
// answers, refuses or cancels it. After an answer the test must step frames, because the screen
// takes the result up on a later frame.
class AccountTiming : public ::testing::Test {
  protected:
    void Press(const std::string& operation) { screen->Play("button " + operation + "\n"); }
    services::User Player(const std::string& id) { return {id, "Name of " + id, id + "@example.com", false}; }
    // Signs in as this player; the statistics read stays unanswered.
    void LogIn(const std::string& id) {
        // Waits for Ready() first: before the check has reported, the press sends nothing and
        // there would be no request to answer.
        screen->Play("type emailLoginField " + id + "@example.com\ntype passwordLoginField pw\n");
        Press("LoginButton");
        services->auth.Answer(Player(id));
        screen->Frames(1);
    }

    void Ready() { scripted.Ready(); }

    test_support::ScriptedAccountScreen scripted;
    // Both pointers reach into scripted, so it must stay declared above them: members are
    // initialised in declaration order.
    ScriptedServices* services = scripted.services;
    AccountScreen* screen = &scripted.screen;
};

}  // namespace

TEST_F(AccountTiming, BeforeTheCheckHasReportedNothingIsSent) {
    // Null means that the check has not reported yet, which is a different state from any reported
    // status.
    EXPECT_EQ(screen->State()["dependencyStatus"], nullptr);
    screen->Play(
        "type emailLoginField ada@example.com\ntype passwordLoginField secret-1\nbutton LoginButton\n"
        "button SignOutButton\n");
    EXPECT_EQ(screen->State()["fields"]["emailLoginField"], "ada@example.com") << "sign-out did nothing";
    // The form's own checks need no service, so their messages appear even now. The third, valid
    // form is the one that would send a request.
    screen->Play(scripts::PressRegister("", "ada@example.com", "a", "b"));
    EXPECT_EQ(screen->Label("warningRegisterText"), "Missing Username");
    screen->Play(scripts::PressRegister("Ada", "ada@example.com", "a", "b"));
    EXPECT_EQ(screen->Label("warningRegisterText"), "Password Does Not Match!");
    screen->Play(scripts::PressRegister("Ada", "ada@example.com", "secret-1", "secret-1"));
    screen->Play("button SaveDataButton\nbutton ScoreboardButton\nframes 3\n");
    EXPECT_TRUE(services->auth.calls.empty());
    EXPECT_TRUE(services->database.reads.empty());

    Ready();
    EXPECT_EQ(screen->State()["dependencyStatus"], "Available");
    EXPECT_TRUE(screen->engine().log().Contains("Setting up the authentication service"));
    Press("LoginButton");
    // The typed address outlived the wait, so this press sends it. Comparing the whole list also
    // shows that none of the earlier presses was queued and sent late.
    EXPECT_EQ(services->auth.calls, (std::vector<std::string>{"signIn ada@example.com"}));
}

TEST_F(AccountTiming, UnavailableServicesLeaveTheScreenNotReady) {
    services->check.Report(DependencyStatus::UnavailablePermission);
    // The report reaches the manager some frames later, so this steps until the status is set
    // instead of trusting a fixed number of frames.
    screen->FramesUntil([&] { return static_cast<bool>(screen->manager().dependencyStatus); });
    EXPECT_EQ(screen->State()["dependencyStatus"], "UnavailablePermission");
    EXPECT_EQ(screen->State()["auth"], false);
    // Neither service object may exist after a failed check; the login press below then has
    // nothing to send through.
    EXPECT_FALSE(screen->manager().DBreference);
    EXPECT_TRUE(screen->engine().log().Contains(
        "Could not resolve the hosted services' dependencies: UnavailablePermission"));
    screen->Play(
        "type emailLoginField ada@example.com\ntype passwordLoginField secret-1\nbutton LoginButton\n");
    EXPECT_TRUE(services->auth.calls.empty());
}

TEST_F(AccountTiming, ACheckThatEndsAfterTheScreenHasGoneChangesNothing) {
    // Leaves the account screen while the check is still open. The log belongs to the engine, so
    // it can still be read once the screen is gone.
    screen->engine().LoadScene(0);
    services->check.Report(DependencyStatus::Available);
    // The continuation has run once the worker is idle again; nothing counts as busy then.
    screen->FramesUntil([&] { return !services->Busy(); });
    EXPECT_FALSE(screen->engine().log().Contains("Setting up the authentication service"));
}

TEST_F(AccountTiming, EveryErrorCodeShowsItsLoginAndRegistrationMessage) {
    Ready();
    struct Case {
        int code;
        const char* login;
        const char* registration;
    };
    // Each code goes through both forms, as the two know different codes: 8 has its own text only
    // at registration, 11 only at login, 37 and 38 in both. Codes 13 and 1 have none and fall back
    // to the general message.
    for (const Case& c :
         {Case{8, "Login Failed!", "Email Already In Use"}, Case{11, "Invalid Email", "Register Failed!"},
          Case{12, "Wrong Password", "Register Failed!"}, Case{13, "Login Failed!", "Register Failed!"},
          Case{14, "Account does not exist", "Register Failed!"}, Case{23, "Login Failed!", "Weak Password"},
          Case{37, "Missing Email", "Missing Email"}, Case{38, "Missing Password", "Missing Password"},
          Case{1, "Login Failed!", "Register Failed!"}}) {
        Press("LoginButton");
        services->auth.Refuse(c.code);
        screen->Frames(1);
        EXPECT_EQ(screen->Label("warningLoginText"), c.login) << c.code;
        // An empty name would stop at "Missing Username" and leave no request to refuse.
        screen->Play("type usernameRegisterField Ada\n");
        Press("RegisterButton");
        services->auth.Refuse(c.code);
        screen->Frames(1);
        EXPECT_EQ(screen->Label("warningRegisterText"), c.registration) << c.code;
    }
    // Code 14 stands for the whole loop here: the log keeps the number and the wrapped cause,
    // which the label on the screen does not show.
    EXPECT_TRUE(screen->engine().log().Contains(
        "Failed to register task with One or more errors occurred.\n ---> Service error 14: refused"));
}

TEST_F(AccountTiming, ACancelledLoginIsAFailedOne) {
    Ready();
    Press("LoginButton");
    // A cancelled request carries no error code, so the login shows its general message, and the
    // log line lacks the "One or more errors" wrapping a refusal has.
    services->auth.Cancel();
    screen->Frames(1);
    EXPECT_EQ(screen->Label("warningLoginText"), "Login Failed!");
    EXPECT_EQ(screen->Label("confirmLoginText"), "");
    EXPECT_FALSE(screen->manager().User);
    EXPECT_TRUE(screen->engine().log().Contains("Failed to register task with The request was cancelled."));
}

TEST_F(AccountTiming, AFailedOrCancelledProfileUpdateKeepsTheAccountAndTheFields) {
    Ready();
    for (bool cancel : {false, true}) {
        screen->Play("type usernameRegisterField Ada\ntype emailRegisterField ada@example.com\n");
        Press("RegisterButton");
        // Registration takes two requests: this answers the one that creates the account, and the
        // name is then set by a profile update.
        services->auth.Answer(Player("ada"));
        screen->Frames(1);
        // The count is 1 in the second round too, so an update that was refused must have left the
        // list. ASSERT stops the test here, as there would be no update to end below.
        ASSERT_EQ(services->auth.profiles.size(), 1u);
        EXPECT_EQ(services->auth.calls.back(), "profile ada Ada");
        if (cancel)
            services->auth.CancelProfile();
        else
            services->auth.RefuseProfile(1);
        screen->Frames(1);
        EXPECT_EQ(screen->Label("warningRegisterText"), "Username Set Failed!") << cancel;
        EXPECT_EQ(screen->State()["fields"]["emailRegisterField"], "ada@example.com") << "not cleared";
        // The account was already created when the name step failed, so the player stays signed
        // in, with the display name the first answer carried.
        EXPECT_EQ(screen->State()["user"]["uid"], "ada");
        EXPECT_EQ(screen->State()["user"]["displayName"], "Name of ada") << "the profile kept its old name";
    }
}

TEST_F(AccountTiming, StatisticsReadForAnEarlierLoginAreNotShownForTheNextPlayer) {
    Ready();
    LogIn("ada");
    ASSERT_EQ(services->database.reads.size(), 1u);
    EXPECT_EQ(services->database.reads.front().path.ToString(), "users/ada");
    // Bob registers before ada's statistics arrive.
    screen->Play("type usernameRegisterField Bob\n");
    Press("RegisterButton");
    // From here bob is the current user while the read for users/ada is still open.
    services->auth.Answer(Player("bob"));
    screen->Frames(1);
    services->auth.AnswerProfile();
    screen->Frames(1);
    // The answer succeeds, yet its 70 and 7 must not reach the fields, because the player changed
    // between the request and the answer.
    services->database.AnswerRead({{"xp", 70}, {"kills", 7}, {"deaths", 1}});
    screen->Frames(1);
    auto fields = screen->State()["fields"];
    EXPECT_EQ(fields["xpField"], "") << "ada's numbers would be saved under bob's id";
    EXPECT_EQ(fields["killsField"], "");

    // A read started for the current player is still shown, so it is the change of player that
    // drops an answer, not the earlier dropped one.
    LogIn("bob");
    services->database.AnswerRead({{"xp", 5}, {"kills", 4}, {"deaths", 3}});
    screen->Frames(1);
    EXPECT_EQ(screen->State()["fields"]["killsField"], "4");
}

TEST_F(AccountTiming, StoredValuesThatAreNoWholeNumbersShowAsAQuestionMarkAndMissingOnesAsZero) {
    Ready();
    LogIn("ada");
    // Three kinds of value in one answer: xp is a text, kills is absent and deaths has a fraction.
    services->database.AnswerRead({{"xp", "12"}, {"deaths", 2.5}});
    screen->Frames(1);
    auto fields = screen->State()["fields"];
    EXPECT_EQ(fields["xpField"], "12") << "a text of digits reads as its number";
    EXPECT_EQ(fields["killsField"], "0");
    EXPECT_EQ(fields["deathsField"], "?");
}

TEST_F(AccountTiming, TheScoreboardShowsEveryEntryAsPlainTextAndKeepsItsRowsWhenARequestFails) {
    Ready();
    Press("ScoreboardButton");
    ASSERT_EQ(services->database.reads.size(), 1u);
    EXPECT_EQ(services->database.reads.front().path.ToString(), "users");
    // Each entry tests other limits. In c, 1 << 40 is too big for 32 bits and shows "?", while 7.0
    // shows "7" and the number 42 serves as a name. In d, "+8" shows "8", an object shows "?", and
    // the lowest 32-bit number still fits.
    services->database.AnswerRead({
        {"a", {{"username", "<color=#ff0000>Red</color>"}, {"kills", 3}, {"deaths", 1}, {"xp", 10}}},
        {"b", {{"username", "NoKills"}, {"deaths", 1}, {"xp", 10}}},
        {"c", {{"username", 42}, {"kills", 1LL << 40}, {"deaths", "many"}, {"xp", 7.0}}},
        {"d", {{"kills", "+8"}, {"deaths", {{"nested", 1}}}, {"xp", -2147483648LL}}},
    });
    screen->Frames(1);
    const auto shown = screen->State()["scoreboard"];
    // The rows are the database's order by kills turned round: b (missing), a (3), c (1 << 40), d
    // (text) becomes d, c, a, b. The stored value decides, not the shown one, so "+8" stands above
    // a number far bigger than 8.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"([
        {"username": "", "kills": "8", "deaths": "?", "xp": "-2147483648"},
        {"username": "42", "kills": "?", "deaths": "?", "xp": "7"},
        {"username": "<color=#ff0000>Red</color>", "kills": "3", "deaths": "1", "xp": "10"},
        {"username": "NoKills", "kills": "0", "deaths": "1", "xp": "10"}
    ])");
    EXPECT_EQ(shown, expected) << "the database orders missing kills first, then numbers, then texts";

    Press("ScoreboardButton");
    // The second press sends a new read while the old rows are still up, so clearing them before
    // the answer would fail the comparison below.
    services->database.FailRead(-2);
    screen->Frames(1);
    EXPECT_EQ(screen->State()["scoreboard"], expected) << "a failed request leaves the rows";
    EXPECT_TRUE(screen->engine().log().Contains(
        "Failed to register task with One or more errors occurred.\n ---> Service error -2: read refused"));
}
