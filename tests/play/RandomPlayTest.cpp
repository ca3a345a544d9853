// Many seeded games played with random gestures, legal and illegal: taps on cards, bases and the stock,
// drags of face-up cards onto random piles, presses held while the menu pauses, the undo and undo-all
// buttons, at random moments (also while cards fly, and during the deal). After every step the table
// must be sound: nothing lost or doubled, every record agreeing with its pile.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/VisiblePoint.h"
#include "flow/UIButtons.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "support/PlaySession.h"
#include "support/TableCheck.h"
#include "support/TableState.h"
#include "table/Selectable.h"

using engine::GameObject;
using test_support::PlaySession;

namespace {
constexpr int kGames = 30;
constexpr int kSteps = 200;

class RandomPlayer {
  public:
    RandomPlayer(PlaySession& session, std::uint32_t seed) : s_(session), random_(seed) {}

    // One random gesture as a script line (or a pause around a held card); returns what it did.
    std::string Step() {
        const int roll = Pick(100);
        if (roll < 10) return Tap("DeckButton");
        if (roll < 22) return Tap(Any(Cards()));
        if (roll < 44) return Drag(Any(FaceUpCards()), Any(Targets()));
        if (roll < 72) return LegalMove();
        if (roll < 77) return Tap(Any(Bases()));
        if (roll < 86) return Run("button MyUndoThingy");
        if (roll < 87) return Run("button UltimateUndo");
        if (roll < 90) return HeldThroughPause();
        if (roll < 94) return GrabUnderDrawnCard();
        return Run("frames " + std::to_string(Pick(40)));
    }

    // Play as a player who makes only moves, draws and undos.
    std::string MoveStep() {
        const int roll = Pick(100);
        if (roll < 65) return LegalMove();
        if (roll < 85) return Tap("DeckButton");
        return Run("button MyUndoThingy");
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string Any(const std::vector<std::string>& names) {
        return names.empty() ? "DeckButton"
                             : names[static_cast<std::size_t>(Pick(static_cast<int>(names.size())))];
    }

    std::string Run(const std::string& line) {
        s_.Run(line);
        return line;
    }

  public:
    // A random pause between gestures: sometimes none, so that the next one meets cards in flight.
    std::string Wait() { return Run("frames " + std::to_string(Pick(3) == 0 ? 0 : Pick(30))); }

  private:
    // A point on the object's upper edge, which shows even when cards lie on it, as a script's x y. The
    // player aims at the table: where a control of the screen's user interface lies over that point,
    // the point is one where the object itself shows instead.
    std::string PointOn(const std::string& name) const {
        const GameObject* object = s_.game.scene().Find(name);
        const auto* box = object ? object->GetComponent<engine::BoxCollider2D>() : nullptr;
        if (!box) return "0 0";
        const engine::Rect r = box->WorldBounds();
        const engine::Vec3 edge =
            s_.game.engine().mainCamera()->WorldToScreenPoint({r.x + r.width / 2, r.y + r.height - 0.12f, 0});
        engine::Vec2 p{edge.x, edge.y};
        const GameObject* hit = s_.game.engine().HitTest(p);
        if (hit && hit->GetComponent<engine::RectTransform>())
            if (const auto visible = VisiblePoint::Find(s_.game.engine(), *object)) p = *visible;
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }

    std::string Tap(const std::string& name) {
        const std::string at = PointOn(name);
        s_.Play({"press " + at, "release " + at});
        return "tap " + name;
    }

    std::string Drag(const std::string& name, const std::string& target) {
        const std::string from = PointOn(name);
        s_.Run("press " + from);
        const std::string to = PointOn(target);  // where the target was when the card was lifted
        s_.Run("move " + to);
        s_.Run("release " + to);
        return "drag " + name + " " + target;
    }

    // Press a card, drag it a little, switch the menu's pause on, release, switch it off.
    std::string HeldThroughPause() {
        const std::string card = Any(FaceUpCards());
        s_.Run("press " + PointOn(card));
        UIButtons& menu = *s_.game.scene().FindObjectOfType<UIButtons>();
        s_.Run("move 540 700");
        menu.paused = true;
        s_.Run("release 540 700");
        menu.paused = false;
        s_.Run("frames " + std::to_string(Pick(30)));
        return "press " + card + ", pause, release";
    }

    static const Selectable& RecordOf(const GameObject& o) { return *o.GetComponent<Selectable>(); }
    static bool Black(const std::string& suit) { return suit == "C" || suit == "S"; }

    // A move that value and colour allow: a waste top or a face-up tableau card (with what lies on it)
    // onto a face-up tableau card or, for a king, an empty column; or a tap on a card nothing lies on.
    std::string LegalMove() {
        const Solitaire& table = s_.table();
        // The targets are the pile tops, but also the face-up cards that others already cover: the
        // rules must refuse those.
        std::vector<const GameObject*> movable, targets;
        if (!table.tripsOnDisplay.empty())
            if (const GameObject* w = s_.game.scene().Find(table.tripsOnDisplay.back())) movable.push_back(w);
        for (const auto& base : table.bottomPos) {
            const GameObject* top = &*base;
            while (!top->children().empty()) top = top->children().back();
            targets.push_back(top);
            for (const GameObject* o = top; o != &*base && RecordOf(*o).faceUp; o = o->parent()) {
                movable.push_back(o);
                if (o != top) targets.push_back(o);
            }
        }
        std::vector<std::string> moves;
        for (const GameObject* card : movable) {
            const Selectable& m = RecordOf(*card);
            if (card->children().empty()) moves.push_back("tap " + card->name);
            for (const GameObject* top : targets) {
                const Selectable& t = RecordOf(*top);
                const bool fits = top->tag == "Card"
                                      ? t.faceUp && t.value == m.value + 1 && Black(t.suit) != Black(m.suit)
                                      : m.value == 13;
                if (fits && top != card) moves.push_back(card->name + " " + top->name);
            }
        }
        if (moves.empty()) return Tap("DeckButton");
        const std::string move = Any(moves);
        if (move.rfind("tap ", 0) == 0) return Tap(move.substr(4));
        const auto space = move.find(' ');
        return Drag(move.substr(0, space), move.substr(space + 1));
    }

    // Draw, and at once reach for the waste card the drawn one is still flying over.
    std::string GrabUnderDrawnCard() {
        const std::string under =
            s_.table().tripsOnDisplay.empty() ? "DeckButton" : s_.table().tripsOnDisplay.back();
        Tap("DeckButton");
        return Pick(2) ? Tap(under) : Drag(under, Any(Targets()));
    }

    std::vector<std::string> Cards() const {
        std::vector<std::string> names;
        for (GameObject* card : s_.game.scene().FindGameObjectsWithTag("Card")) names.push_back(card->name);
        return names;
    }
    std::vector<std::string> FaceUpCards() const {
        std::vector<std::string> names;
        for (GameObject* card : s_.game.scene().FindGameObjectsWithTag("Card"))
            if (card->GetComponent<Selectable>()->faceUp) names.push_back(card->name);
        return names;
    }
    static std::vector<std::string> Bases() {
        std::vector<std::string> names;
        for (int i = 0; i < 7; ++i) names.push_back("Bottom" + std::to_string(i));
        for (int k = 0; k < 4; ++k) names.push_back("Top" + std::to_string(k));
        return names;
    }
    std::vector<std::string> Targets() const {
        std::vector<std::string> names = Bases();
        for (const std::string& card : Cards()) names.push_back(card);
        return names;
    }

    PlaySession& s_;
    std::mt19937 random_;
};
}  // namespace

TEST(RandomPlay, NothingIsLostOrDoubledWhateverThePlayerDoes) {
    for (int g = 0; g < kGames; ++g) {
        const auto seed = static_cast<std::uint32_t>(1000 + g);
        PlaySession session(seed);
        RandomPlayer player(session, seed);
        // Every third game starts playing while the deal is still laying the columns out.
        session.Run(g % 3 == 0 ? "frames 10" : "wait 2");
        std::vector<std::string> steps;
        for (int step = 0; step < kSteps; ++step) {
            steps.push_back(player.Step());
            steps.back() += ", " + player.Wait();
            const std::vector<std::string> problems = test_support::CheckTable(session.game);
            if (problems.empty()) continue;
            std::string trail;
            for (const std::string& s : steps) trail += "  " + s + "\n";
            for (const std::string& p : problems)
                ADD_FAILURE() << "game " << seed << " step " << step << ": " << p;
            FAIL() << "after:\n"
                   << trail << "replay with --seed " << seed << " and the script:\n"
                   << session.script;
        }
    }
}

TEST(RandomPlay, ALongGameKeepsOnlyTheLatestLogLinesAndSounds) {
    constexpr std::uint32_t kSeed = 77;
    constexpr int kMostSteps = 20000;
    PlaySession session(kSeed);
    RandomPlayer player(session, kSeed);
    session.Run("wait 2");
    const engine::Log& log = session.game.engine().log();
    const engine::HeadlessAudio& sounds = session.game.sounds;
    const auto enough = [&] {
        return log.Written() > 2 * engine::Log::kKeptLines &&
               sounds.PlayedCount() > 2 * engine::HeadlessAudio::kKeptSounds;
    };
    for (int step = 0; step < kMostSteps && !enough(); ++step) player.Step();
    ASSERT_TRUE(enough()) << log.Written() << " lines and " << sounds.PlayedCount() << " sounds";
    EXPECT_EQ(log.Entries().size(), engine::Log::kKeptLines);
    EXPECT_EQ(sounds.played().size(), engine::HeadlessAudio::kKeptSounds);
}

// Redo against undo: whatever was played, taking every move back and then playing each forward again
// gives the very table, history and play count there were before, through the moves' own paths.
TEST(RandomPlay, UndoAllThenRedoAllGivesBackTheSameTable) {
    constexpr int kRedoGames = 12;
    int checked = 0;
    for (int g = 0; g < kRedoGames; ++g) {
        const auto seed = static_cast<std::uint32_t>(2000 + g);
        PlaySession session(seed);
        RandomPlayer player(session, seed);
        session.Run("wait 2");
        const int steps = 20 + 10 * g;
        for (int step = 0; step < steps && !session.input().gameOver; ++step) {
            player.MoveStep();
            player.Wait();
        }
        if (session.input().gameOver) continue;  // the game plays itself out: nothing to take back
        session.Run("wait 1");
        const auto before = test_support::TableState::WithoutWasteDepthOf(session.game);
        const auto dumped = session.State();
        const int moves = session.input().HMoveCount;
        // Undos at the end of play leave moves to redo beyond the table now.
        const std::size_t pending = session.input().RedoHistory.size();

        session.Play({"button UltimateUndo", "wait 1"});
        ASSERT_EQ(session.input().HMoveCount, 0);
        ASSERT_EQ(session.input().RedoHistory.size(), pending + static_cast<std::size_t>(moves));
        for (int i = 0; i < moves; ++i) {
            session.Play({"button Redo"});
            player.Wait();
        }
        session.Run("wait 1");
        const auto after = test_support::TableState::WithoutWasteDepthOf(session.game);
        const auto redone = session.State();
        EXPECT_TRUE(after == before) << "game " << seed << ", " << moves << " moves:\n"
                                     << after.Diff(before) << "replay with --seed " << seed
                                     << " and the script:\n"
                                     << session.script;
        EXPECT_EQ(redone["history"], dumped["history"]) << "game " << seed;
        EXPECT_EQ(redone["HMoveCount"], moves);
        EXPECT_EQ(redone["moves"], dumped["moves"]);
        EXPECT_EQ(session.input().RedoHistory.size(), pending);
        for (const std::string& problem : test_support::CheckTable(session.game)) ADD_FAILURE() << problem;
        ++checked;
    }
    EXPECT_GT(checked, kRedoGames / 2);
}
