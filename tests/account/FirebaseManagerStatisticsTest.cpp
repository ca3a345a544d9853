// The player's statistics and the scoreboard against the embedded services and their data file.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "account/AccountScripts.h"
#include "support/AccountScreen.h"
#include "support/StoredTree.h"

using test_support::AccountScreen;
namespace scripts = account_scripts;

namespace {

// Read from the screen's directory on disk, so a check on it concerns what was stored and not what
// the fields show.
services::Json Stored(AccountScreen& screen) { return test_support::StoredTree(screen.dir.path()); }

// Needs a player who has signed in before, as User is dereferenced. After a sign-out it still
// gives the last player's id.
std::string Uid(AccountScreen& screen) { return screen.manager().User->UserId; }

// Registers a player and logs them in; their statistics fields are loaded afterwards.
void NewPlayer(AccountScreen& screen, const std::string& name) {
    // The address is built from the name, so two players in one test need different names.
    const std::string email = name + "@example.com";
    // Registering loads no statistics, so the login after it is what fills the fields.
    screen.Play(scripts::Register(name, email, "secret-1") + scripts::LoginAndWait(email, "secret-1"));
}

// Leaves usernameField as it is; a test that checks the stored name types it beforehand.
void Save(AccountScreen& screen, const std::string& xp, const std::string& kills, const std::string& deaths) {
    screen.Play("type xpField " + xp + "\ntype killsField " + kills + "\ntype deathsField " + deaths +
                "\nbutton SaveDataButton\nsettle\n");
}

// Keeps the board's order from the top row down, so a test can compare a whole column at once.
std::vector<std::string> Column(AccountScreen& screen, const char* key) {
    std::vector<std::string> values;
    const auto state = screen.State();
    for (const auto& row : state["scoreboard"]) values.push_back(row[key]);
    return values;
}

}  // namespace

TEST(AccountStatistics, ANewPlayersStatisticsShowZero) {
    AccountScreen screen;
    screen.Play("settle\n");
    NewPlayer(screen, "ada");
    auto fields = screen.State()["fields"];
    // Nothing has been saved, so the zeros stand for an entry that does not exist. After a
    // registration alone the field would be empty.
    EXPECT_EQ(fields["xpField"], "0");
    EXPECT_EQ(fields["killsField"], "0");
    EXPECT_EQ(fields["deathsField"], "0");
}

TEST(AccountStatistics, SavedDigitsAreStoredAsNumbersAndLoadedBack) {
    AccountScreen screen;
    screen.Play("settle\n");
    NewPlayer(screen, "ada");
    screen.Play("type usernameField Ada L.\n");
    // Three spellings that must be read: plain digits, a plus sign with blanks around it, and a
    // minus sign.
    Save(screen, "12", " +7 ", "-3");
    const auto entry = Stored(screen)["users"][Uid(screen)];
    EXPECT_EQ(entry["username"], "Ada L.");
    // The type is checked apart because the JSON library compares 12.0 and 12 as equal.
    ASSERT_TRUE(entry["xp"].is_number_integer()) << entry.dump();
    EXPECT_EQ(entry["xp"], 12);
    EXPECT_EQ(entry["kills"], 7) << "blanks around and a leading sign are read";
    EXPECT_EQ(entry["deaths"], -3);
    EXPECT_EQ(screen.services().DefaultAuth().CurrentUser()->DisplayName, "Ada L.");

    // The 99 is typed but never saved, so the 12 seen after the next login can only come from the
    // stored entry.
    screen.Play("type xpField 99\nbutton SignOutButton\n" +
                scripts::LoginAndWait("ada@example.com", "secret-1"));
    auto fields = screen.State()["fields"];
    EXPECT_EQ(fields["xpField"], "12");
    EXPECT_EQ(fields["killsField"], "7");
    EXPECT_EQ(fields["deathsField"], "-3");
    EXPECT_EQ(fields["usernameField"], "Ada L.") << "the account's display name";
}

TEST(AccountStatistics, AFieldWithoutAWholeNumberStopsTheSaveThere) {
    struct Case {
        const char* xp;
        const char* kills;
        std::vector<const char*> written;
    };
    // The save goes through username, xp, kills and deaths in that order and ends at the first
    // field it cannot read. With xp "12a" only the name is stored; with xp 12 and no kills, the
    // name and xp are. 2147483648 is one more than a 32-bit int holds. The deaths field is a valid
    // 4 each time and is still not reached.
    for (const Case& c : {Case{"12a", "3", {"username"}}, Case{"12", "", {"username", "xp"}},
                          Case{"12", "2147483648", {"username", "xp"}}, Case{"1 2", "3", {"username"}}}) {
        // A new screen for each case lets neo register again and leaves no key from an earlier
        // save in the entry.
        AccountScreen screen;
        screen.Play("settle\n");
        NewPlayer(screen, "neo");
        screen.Play("type usernameField Neo\n");
        Save(screen, c.xp, c.kills, "4");
        const auto entry = Stored(screen)["users"][Uid(screen)];
        std::vector<std::string> keys;
        for (const auto& item : entry.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, std::vector<std::string>(c.written.begin(), c.written.end()))
            << c.xp << " / " << c.kills;
        EXPECT_EQ(screen.services().DefaultAuth().CurrentUser()->DisplayName, "Neo") << "the name was saved";
        // One stored key means that xp stopped the save after the name; two mean that xp went in
        // and kills stopped it.
        const char* field = keys.size() == 1 ? "xp" : "kills";
        EXPECT_TRUE(screen.engine().log().Contains(
            std::string("Saving stopped: the ") + field +
            " field holds no whole number between -2147483648 and 2147483647"));
    }
}

TEST(AccountStatistics, SavingOnlyWritesUnderTheSignedInPlayersOwnId) {
    AccountScreen screen;
    screen.Play("settle\n");
    NewPlayer(screen, "ada");
    const std::string ada = Uid(screen);
    Save(screen, "1", "1", "1");
    // Bob takes over the session on the same screen, while ada's entry stays behind as the target
    // of the write below.
    NewPlayer(screen, "bob");
    const std::string bob = Uid(screen);

    // Uses the database handle directly, because the save button writes under the signed-in
    // player's id and cannot aim at another.
    auto other = screen.manager().DBreference.Get()->Child("users").Child(ada).Child("xp").SetValueAsync(999);
    // A write still under way is not faulted yet, so frames run until it has ended.
    screen.FramesUntil([&] { return other.IsCompleted(); });
    EXPECT_TRUE(other.IsFaulted()) << "bob may not write under ada's id";

    screen.engine().log().Clear();
    // The numbers are typed after the sign-out and are all readable, so the missing session and
    // not a bad field is what stops the writes.
    screen.Play(
        "button SignOutButton\ntype xpField 5\ntype killsField 5\ntype deathsField 5\nbutton "
        "SaveDataButton\nsettle\n");
    const auto users = Stored(screen)["users"];
    // Still the 1 that ada saved and not 999, so the refused write changed nothing.
    EXPECT_EQ(users[ada]["xp"], 1);
    EXPECT_FALSE(users.contains(bob)) << "signed out, nothing is written, though User still names bob";
    // A refused write does not end the save as an unreadable field does, so all four are tried and
    // each leaves a line.
    int refused = 0;
    // Searching backwards from position 0 matches only at the start of the text. The condition is
    // a bool, so each matching line adds 1.
    for (const auto& line : screen.engine().log().Entries())
        refused += line.text.rfind("Failed to register task with ", 0) == 0 &&
                   line.text.find("Permission denied") != std::string::npos;
    EXPECT_EQ(refused, 4) << "username, xp, kills and deaths, each logged";
}

TEST(AccountScoreboard, RowsGoFromTheMostKillsDownTiesInReverseOfTheDatabaseOrder) {
    AccountScreen screen;
    screen.Play("settle\n");
    std::vector<std::string> tied;
    // The players sign up out of order by kills, and two share 5, so the order of sign-up cannot
    // pass for the sorted board.
    for (const auto& [name, kills] : std::vector<std::pair<std::string, std::string>>{
             {"five", "5"}, {"nine", "9"}, {"one", "1"}, {"other-five", "5"}}) {
        NewPlayer(screen, name);
        screen.Play("type usernameField " + name + "\n");
        Save(screen, "10", kills, "2");
        // The service chooses the ids, so which of the two tied players has the later key is known
        // only after sorting them.
        if (kills == "5") tied.push_back(Uid(screen));
    }
    screen.Play("button ScoreboardButton\nsettle\n");
    EXPECT_EQ(Column(screen, "kills"), (std::vector<std::string>{"9", "5", "5", "1"}));
    // The database lists equal kills by key; the board reverses that.
    std::sort(tied.begin(), tied.end());
    // The player with 9 kills fills row 0, so the tied ones take rows 1 and 2. Reversed key order
    // puts the later key, tied[1], in row 1.
    const std::string laterKey = Stored(screen)["users"][tied[1]]["username"];
    EXPECT_EQ(Column(screen, "username")[1], laterKey);
    EXPECT_EQ(screen.State()["scoreboard"][0],
              (nlohmann::ordered_json{{"username", "nine"}, {"kills", "9"}, {"deaths", "2"}, {"xp", "10"}}));

    NewPlayer(screen, "zero");
    screen.Play("button ScoreboardButton\nsettle\n");
    EXPECT_EQ(Column(screen, "kills"), (std::vector<std::string>{"9", "5", "5", "1"}))
        << "a second showing replaces the first; a player who never saved has no entry";
    // Counts the row objects themselves: if the second showing had kept the first one's rows,
    // there would be eight.
    EXPECT_EQ(screen.manager().scoreboardContent->children().size(), 4u) << "the old rows are gone";
}
