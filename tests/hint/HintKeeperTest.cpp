// The hint in the game scene, through the bar's "Hint" control as a script presses it: it outlines the
// card and target of the next winning move for two seconds and moves nothing, shows that it is thinking
// on a long search, and a move of the table cancels it with no thread left running. And the setting
// "winnable deals only", which deals the first deal the solver can win.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "hint/HintKeeper.h"
#include "hint/TableReader.h"
#include "hint/WinnableDeal.h"
#include "scenes/SceneAssets.h"
#include "solver/PositionText.h"
#include "support/LaidOutTable.h"
#include "support/PlaySession.h"
#include "support/SolvedPlay.h"
#include "support/SolverPositions.h"

using namespace test_support;

namespace {
// A deal the solver wins at once, and one on which it is still searching after a second.
constexpr std::uint64_t kQuickSeed = 1;
// The cancelling tests need a search that is still running when they act; on a deal solved at once
// their checks for thinking and for an extra thread would fail.
constexpr std::uint64_t kSlowSeed = 11;

// Linux lists each thread of the process as one entry of this directory, so the distance from
// begin to end is the thread count.
int ThreadsRunning() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

// Looked up afresh on each call, so it follows the scene that is current; that scene must hold a
// HintKeeper.
HintKeeper& Keeper(PlaySession& session) { return *session.game.scene().FindObjectOfType<HintKeeper>(); }

// Frames until the hint has answered: the search runs on the clock, the frames do not, so each frame
// waits a little; at most 20 s.
void AwaitAnswer(PlaySession& session) {
    // 10,000 rounds of 2 ms make the 20 s; the loop stops at the first frame after which the
    // keeper no longer thinks.
    for (int i = 0; i < 10'000 && Keeper(session).Thinking(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        session.Play({"frames 1"});
    }
    // A fatal assertion in a helper returns from the helper only, so the calling test still runs
    // its next lines after a timeout.
    ASSERT_FALSE(Keeper(session).Thinking()) << "no answer within 20 s";
}
}  // namespace

TEST(HintKeeper, OutlinesTheNextWinningMoveForTwoSecondsAndMovesNothing) {
    PlaySession session(kQuickSeed);
    session.Deal();
    // The table as text, taken before the hint, is what the later comparison uses to show that no
    // card moved.
    const std::string before = solver::ToText(*TableReader::FromTable(session.table()));
    EXPECT_TRUE(session.State()["solver"].is_null()) << "no verdict before the first hint";

    session.Play({"button Hint", "frames 1"});
    AwaitAnswer(session);
    const nlohmann::ordered_json hint = session.State()["hint"];
    EXPECT_EQ(session.State()["solver"], "winnable");
    EXPECT_EQ(hint["message"].get<std::string>().rfind("Hint: ", 0), 0u) << hint;
    ASSERT_FALSE(hint["from"].is_null()) << hint;
    EXPECT_NE(session.Find(hint["from"].get<std::string>()), nullptr);
    // The outline lies over the card it names.
    const engine::Vec3 card = session.Find(hint["from"].get<std::string>())->WorldPosition();
    const engine::Vec3 ring = session.Find("HintFrom")->WorldPosition();
    EXPECT_NEAR(card.x, ring.x, 1e-4f);
    EXPECT_NEAR(card.y, ring.y, 1e-4f);
    EXPECT_EQ(solver::ToText(*TableReader::FromTable(session.table())), before) << "the hint moved a card";
    EXPECT_EQ(session.input().HMoveCount, 0);

    // Just past the two seconds. The outline must be gone both from the reported state and from
    // the scene, while the verdict stays, since it belongs to the table and not to the outline.
    session.Play({"wait 2.1"});
    EXPECT_TRUE(session.State()["hint"]["from"].is_null()) << "the outline stays two seconds";
    EXPECT_FALSE(session.game.scene().FindIncludingInactive("HintFrom")->activeSelf());
    EXPECT_EQ(session.State()["solver"], "winnable") << "the table has not moved";
}

TEST(HintKeeper, AskedWhileTheCardsAreDealtItAnswersForTheDealtTable) {
    PlaySession session(kQuickSeed);
    session.game.Start();
    // Makes sure the hint is pressed in mid-deal: with the last column already dealt, the test
    // would only repeat the ordinary case.
    ASSERT_FALSE(session.table().ColumnDealt(solver::kColumns - 1));
    session.Play({"button Hint", "frames 1"});
    EXPECT_TRUE(Keeper(session).Thinking()) << "it waits for the deal";
    // A half-dealt table must not be turned away as one that cannot be read; the request stays
    // open until the deal is over.
    EXPECT_NE(Keeper(session).Message(), "No hint for this table");

    session.Play({"frames 90"});
    ASSERT_TRUE(session.table().ColumnDealt(solver::kColumns - 1));
    AwaitAnswer(session);
    EXPECT_EQ(Keeper(session).Message().rfind("Hint: ", 0), 0u) << Keeper(session).Message();
    EXPECT_FALSE(session.State()["hint"]["from"].is_null());
    EXPECT_EQ(session.State()["solver"], "winnable");
}

TEST(HintKeeper, AfterTheTemptingMoveItCountsTheUndosAndAfterTheUndoItHintsAgain) {
    // The waste's D9 may go home, but the tableau needs it: home, the game is lost.
    LaidOutTable table(Position({"", "", "-SQ H8 | S7", "", "-HK -S8 -CJ -CQ DJ | C10 H9 C8 H7 S6",
                                 "-H5 -SJ -C5 DQ", "-S5 -DK -C2 -SK C7"},
                                {"CA", "HA H2 H3 H4", "SA S2 S3 S4", "DA D2 D3 D4 D5 D6 D7 D8"},
                                "C4 H6 C9 C3 C6 H10 HQ D10 D9", "S9 HJ CK S10"));
    // The table is laid out by hand, so it is first checked against the solver's position; a slip
    // in the layout would make the verdicts below speak of another table.
    ASSERT_EQ(solver::ToText(*TableReader::FromTable(table.table())),
              solver::ToText(PositionOf(kTemptingHome)));
    table.Play({"button Hint"});
    AwaitAnswer(table);
    EXPECT_EQ(table.State()["solver"], "winnable");
    EXPECT_NE(table.State()["hint"]["from"], "D9") << "the hint never plays into a lost table";

    // The tap sends D9 home as move 1. The history then holds the laid-out table, which wins, and
    // the present one, which does not, so the latest winnable table is one undo back.
    table.Play({"tap D9", "wait 1"});
    ASSERT_EQ(table.input().HMoveCount, 1);
    EXPECT_TRUE(table.State()["solver"].is_null()) << "a move forgets the verdict";
    table.Play({"button Hint"});
    AwaitAnswer(table);
    EXPECT_EQ(table.State()["solver"], "not winnable");
    EXPECT_EQ(table.State()["hint"]["message"], "No winning line from here. Undo 1 move.");
    EXPECT_TRUE(table.State()["hint"]["from"].is_null());

    table.Play({"button MyUndoThingy", "wait 1", "button Hint"});
    AwaitAnswer(table);
    EXPECT_EQ(table.State()["solver"], "winnable");
    EXPECT_FALSE(table.State()["hint"]["from"].is_null());
}

TEST(HintKeeper, KeepsTheTableOfEveryMoveOfTheHistoryAndDropsThoseUndone) {
    PlaySession session(kQuickSeed);
    session.Deal();
    // The list starts with the dealt table, before any move, so it is one longer than the number
    // of moves: 12 moves give 13 tables.
    std::vector<std::string> expected{solver::ToText(*ReadTable(session))};
    solver::Position model = *ReadTable(session);
    const solver::Result result = solver::Solve(model, {});
    ASSERT_EQ(result.verdict, solver::Verdict::Winnable);
    for (std::size_t i = 0; i < 12 && i < result.line.size(); ++i) {
        ASSERT_EQ(PlayMove(session, model, result.line[i]), "");
        // The expected tables come from the solver's own rules, applied beside the game, and not
        // from reading the game back; a move the game carries out differently shows up as a
        // mismatch.
        solver::Apply(model, result.line[i]);
        expected.push_back(solver::ToText(model));
    }
    auto kept = [&] {
        std::vector<std::string> texts;
        for (const std::optional<solver::Position>& table : Keeper(session).Tables())
            texts.push_back(TextOf(table));
        return texts;
    };
    // The loop may stop early on a short winning line; this check insists that all 12 moves were
    // made and that each counted once.
    ASSERT_EQ(session.input().HMoveCount, 12);
    EXPECT_EQ(kept(), expected);
    // Two undos take the 13 tables down to 11, and the resize drops the same two from the end. The
    // wait after each press lets the undo finish before the next.
    session.Play({"button MyUndoThingy", "wait 1", "button MyUndoThingy", "wait 1"});
    expected.resize(expected.size() - 2);
    EXPECT_EQ(kept(), expected) << "an undo drops the tables above the one it goes back to";
}

TEST(HintKeeper, SuggestsNothingOnATableOutsideTheModel) {
    PlaySession session(kQuickSeed);
    session.Deal();
    // A card carrying two others, which the game allows and the model does not know.
    const Solitaire& table = session.table();
    engine::GameObject* holder = session.Find(table.bottom5.back());
    session.Find(table.bottom4.back())->SetParent(holder);
    session.Find(table.bottom6.back())->SetParent(holder);
    session.Play({"button Hint", "frames 1"});
    // One frame is enough for the refusal: no search is left running, and the solver's verdict
    // stays null because nothing was decided.
    EXPECT_FALSE(Keeper(session).Thinking());
    EXPECT_EQ(session.State()["hint"]["message"], "No hint for this table");
    EXPECT_TRUE(session.State()["hint"]["from"].is_null());
    EXPECT_TRUE(session.State()["solver"].is_null());
}

TEST(HintKeeper, ShowsItIsThinkingAndAMoveCancelsItWithNoThreadLeft) {
    PlaySession session(kSlowSeed);
    session.Deal();
    // The process may have other threads of its own, so the test compares with the count before
    // the hint: one more while searching, the same again after the cancel.
    const int idle = ThreadsRunning();
    session.Play({"button Hint", "frames 3"});
    HintKeeper& keeper = Keeper(session);
    ASSERT_TRUE(keeper.Thinking());
    EXPECT_FALSE(keeper.ShowsThinking()) << "not before 200 ms";
    EXPECT_EQ(ThreadsRunning(), idle + 1);
    // The first 3 frames stay under the 200 ms and these 12 carry the wait past it, so the sign of
    // thinking appears between the two checks.
    session.Play({"frames 12"});
    EXPECT_TRUE(keeper.ShowsThinking());
    EXPECT_TRUE(session.State()["hint"]["showsThinking"].get<bool>());
    const engine::Color tint = session.Find("Hint")->GetComponent<engine::UiImage>()->color;
    EXPECT_EQ(tint.g, HintKeeper::kThinkingTint.g);

    // Drawing from the deck changes the table the search was started for. Within one frame the
    // search must be dropped, its thread ended, and the button's tint put back to full green.
    session.Play({"tap DeckButton", "frames 1"});
    EXPECT_FALSE(keeper.Thinking());
    EXPECT_FALSE(keeper.ShowsThinking());
    EXPECT_EQ(ThreadsRunning(), idle) << "the cancelled search's thread still runs";
    EXPECT_EQ(session.Find("Hint")->GetComponent<engine::UiImage>()->color.g, 1.0f);
    EXPECT_TRUE(session.State()["hint"]["from"].is_null());
    EXPECT_EQ(keeper.Message(), "") << "a cancelled hint says nothing";
}

TEST(HintKeeper, ANewGameWhileThinkingLeavesNoThread) {
    PlaySession session(kSlowSeed);
    session.Deal();
    const int idle = ThreadsRunning();
    // The scene is replaced while the search runs, so the test asks the process for its threads
    // and holds no reference to the old scene's keeper.
    session.Play({"button Hint", "frames 2", "button ResetScene", "frames 2"});
    EXPECT_EQ(ThreadsRunning(), idle);
}

TEST(WinnableDeal, DealsTheFirstWinnableDealOnlyWhenAsked) {
    // Seed 12's first deal cannot be won.
    const std::uint64_t seed = 12;
    // The whole test rests on this seed's first deal being lost; were it winnable, both settings
    // would deal the same cards and nothing would be told apart.
    ASSERT_EQ(solver::Solve(TableReader::FromDeal(Solitaire::DealForSeed(seed)), {}).verdict,
              solver::Verdict::NotWinnable);
    {
        PlaySession usual(seed);
        usual.Deal();
        EXPECT_EQ(solver::ToText(*TableReader::FromTable(usual.table())),
                  solver::ToText(TableReader::FromDeal(Solitaire::DealForSeed(seed))));
        usual.Play({"button Settings", "frames 1"});
        EXPECT_EQ(usual.Find("Settingwinnabledealsonly")->GetComponent<engine::UiImage>()->sprite->name,
                  SceneAssets::kButonKapali)
            << "off by default";
    }
    PlaySession asked(seed);
    // The setting has to be stored before the deal, since it decides which cards are dealt.
    asked.game.engine().prefs().SetInt(WinnableDeal::kWinnableOnlyKey, 1);
    asked.Deal();
    ASSERT_TRUE(asked.table().dealSeed);
    const solver::Position dealt = *TableReader::FromTable(asked.table());
    EXPECT_EQ(solver::Solve(dealt, {}).verdict, solver::Verdict::Winnable);
    // No hint has been pressed here, yet the verdict is known: the choice of the deal already
    // settled it, whereas an ordinary deal starts with null.
    EXPECT_EQ(asked.State()["solver"], "winnable");
    // The deal seed the run would have dealt, then the next ones in turn.
    engine::Random random(seed);
    // Repeats the choice outside the game from a generator with the same seed. More than one deal
    // tried shows that the lost first one was passed over, and the seed found must be the one on
    // the table.
    const WinnableDeal::Choice choice = WinnableDeal::FirstWinnable(Solitaire::DealSeedFrom(random), 2);
    EXPECT_TRUE(choice.winnable);
    EXPECT_GT(choice.tried, 1);
    EXPECT_EQ(*asked.table().dealSeed, choice.seed);
}
