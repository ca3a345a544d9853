// The game's keys on the dealt table of the scripted mode: a held card that no pile takes flies back,
// Escape closes what is open from the top down before it quits, nothing plays while a dialog is open
// or a text field has the keyboard, and H presses the bar's hint control.

#include <gtest/gtest.h>

#include <string>

#include "flow/MenuShortcuts.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "play/KeyboardPlay.h"
#include "support/KeyStrokes.h"
#include "support/PlaySession.h"
#include "table/Selectable.h"

using namespace test_support;

namespace {
using engine::GameObject;

// The lookup runs again at each call instead of being kept, so a test that deals a new game does
// not hold on to the component of the old scene. The result is dereferenced unchecked: the scene
// must hold a KeyboardPlay.
KeyboardPlay& Play(PlaySession& s) { return *s.game.scene().FindObjectOfType<KeyboardPlay>(); }

// Sends the lines in order and stops at the first one that answers with an error text; an empty
// answer means success. The fatal assertion leaves just this helper, so the calling test still
// goes on with its next statement.
void Keys(PlaySession& s, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ASSERT_EQ(s.Run(key), "") << key;
}

// The walk is built without being told where the focus stands, so the same keys must lead to the
// pile from wherever the last step left it. The tests use it with empty hands and with a held
// card.
std::vector<std::string> WalkTo(const PileFocus& to) {
    std::vector<std::string> keys;
    WalkHomeThenTo(keys, to);
    return keys;
}

const Selectable& RecordOf(const GameObject& card) { return *card.GetComponent<Selectable>(); }

// The top card of a column of the dealt table.
GameObject& TopOf(PlaySession& s, int column) { return s.game.object(s.table().Column(column)->back()); }

// The rule of the columns: one rank lower and of the other colour. H6 onto S7 fits, since 7 == 6 +
// 1 and red differs from black; H6 onto D7 does not, since both are red.
bool Takes(const Selectable& onto, const Selectable& card) {
    const bool red = card.suit == "H" || card.suit == "D", ontoRed = onto.suit == "H" || onto.suit == "D";
    return onto.value == card.value + 1 && red != ontoRed;
}

// A hidden object and one that does not exist both give false. A check that something is closed
// therefore means more after a check that it was open, which is why the tests below assert the
// open state first.
bool Active(PlaySession& s, const char* name) {
    const GameObject* o = s.game.scene().FindIncludingInactive(name);
    return o && o->ActiveInHierarchy();
}
}  // namespace

TEST(MenuShortcuts, ACardThatNoPileTakesFliesBackAndNothingIsMoved) {
    PlaySession s;
    s.Deal();
    // The dealt table's top card of the last column that is no ace, and a column that does not take it.
    int from = 6;
    while (RecordOf(TopOf(s, from)).value == 1) --from;
    // An ace was passed over because an empty foundation, one of the targets below, would take it.
    // The reference stays with this one object through the loop, so the same card is picked up and
    // refused once for each target.
    GameObject& card = TopOf(s, from);
    // The card's own column is skipped too: put down there, a card counts as tapped rather than
    // refused, as the last test of this file shows.
    int refusing = 0;
    while (refusing == from || Takes(RecordOf(TopOf(s, refusing)), RecordOf(card))) ++refusing;
    // One target of each kind. On a fresh deal the foundations are empty, so the one with index 2
    // refuses a card that is no ace.
    const PileFocus targets[] = {
        {Pile::Stock, 0, 0}, {Pile::Waste, 0, 0}, {Pile::Foundation, 2, 0}, {Pile::Column, refusing, 0}};
    // Copied before the card is lifted, since localPosition changes with the lift and the flight
    // back.
    const engine::Vec3 rest = card.localPosition;
    for (const PileFocus& target : targets) {
        SCOPED_TRACE("onto pile " + std::to_string(static_cast<int>(target.pile)) + " " +
                     std::to_string(target.index));
        Keys(s, WalkTo({Pile::Column, from, 0}));
        Keys(s, {"key Enter"});
        ASSERT_TRUE(Play(s).Holding());
        EXPECT_GT(card.localPosition.y, rest.y) << "the held card is lifted";
        EXPECT_FALSE(card.GetComponent<engine::BoxCollider2D>()->enabled) << "the pointer cannot take it";
        Keys(s, WalkTo(target));
        ASSERT_TRUE(Play(s).Holding()) << "walking carries the card along";
        const GameObject& ring = s.game.object("FocusRing");
        // A column target has a top card whose place the ring can be compared with. For the other
        // piles the pointer stays null and the comparison is skipped.
        const GameObject* onto = target.pile == Pile::Column ? &TopOf(s, target.index) : nullptr;
        if (onto) {
            EXPECT_NEAR(ring.WorldPosition().x, onto->WorldPosition().x, 1e-4f)
                << "the ring marks the target";
            EXPECT_NEAR(ring.WorldPosition().y, onto->WorldPosition().y, 1e-4f);
        }
        // Enter puts the card down on a pile that refuses it. The wait lets the flight back finish
        // before the position is compared; sooner, the card could still be on its way.
        Keys(s, {"key Enter", "wait 0.6"});
        EXPECT_FALSE(Play(s).Holding());
        // Compares addresses, not names, so a fresh copy of the card lying in its place would not
        // pass.
        EXPECT_EQ(&TopOf(s, from), &card) << "the card is still its column's top";
        EXPECT_NEAR(card.localPosition.x, rest.x, 1e-4f);
        EXPECT_NEAR(card.localPosition.y, rest.y, 1e-4f) << "it flew back to where it lay";
        EXPECT_TRUE(card.GetComponent<engine::BoxCollider2D>()->enabled);
        // The counter and the moves entry of the state, which is a string, are both checked. The
        // session is shared by the four targets, so one refusal wrongly counted as a move would
        // fail the rounds after it as well.
        EXPECT_EQ(s.input().HMoveCount, 0);
        EXPECT_EQ(s.State()["moves"], "0");
    }
}

TEST(MenuShortcuts, EscapeClosesTheTopDialogFirstThenPutsTheCardBackThenAsksBeforeQuitting) {
    PlaySession s;
    s.Deal();
    Keys(s, WalkTo({Pile::Column, 6, 0}));
    Keys(s, {"key Enter"});
    ASSERT_TRUE(Play(s).Holding());
    // This panel is switched on directly while the other two are opened by a button and a key, so
    // the order of closing is checked for dialogs opened in different ways.
    s.game.menu().leaderboardpanel->SetActive(true);
    Keys(s, {"button Statistics", "key F1"});
    ASSERT_TRUE(Active(s, "leaderboardpanel") && Active(s, "statspanel") && Active(s, "keyspanel"));

    // Each Escape closes one thing, the one drawn on top (made last) first.
    for (const char* closed : {"keyspanel", "statspanel", "leaderboardpanel"}) {
        Keys(s, {"key Escape"});
        EXPECT_FALSE(Active(s, closed)) << closed;
        EXPECT_TRUE(Play(s).Holding()) << "the card stays held while a dialog was open";
    }
    EXPECT_TRUE(Active(s, "Solitaire"));
    // With the dialogs gone the held card is next in line. This Escape puts it back and must stop
    // there; the question comes with the one after.
    Keys(s, {"key Escape"});
    EXPECT_FALSE(Play(s).Holding()) << "then the held card goes back";
    EXPECT_FALSE(Active(s, "quitdialog"));
    Keys(s, {"key Escape"});
    EXPECT_TRUE(Active(s, "quitdialog")) << "with nothing open, Escape asks";
    EXPECT_FALSE(s.game.engine().QuitRequested());
    Keys(s, {"key Escape"});
    EXPECT_FALSE(Active(s, "quitdialog")) << "Escape again keeps playing";
    // The Escape before has closed the question, so it has to be asked again before Enter can
    // answer it.
    Keys(s, {"key Escape", "key Enter"});
    EXPECT_TRUE(s.game.engine().QuitRequested()) << "Enter answers the question with a quit";
}

TEST(MenuShortcuts, OneEscapeDoesOneThingByWhatIsOpen) {
    struct Case {
        const char* open;
        bool holding;                    // a card is picked up first
        std::vector<std::string> opens;  // then these lines
        const char* closes;              // shown before the Escape, hidden after; or null
        const char* stays;               // still shown after it; or null
        bool heldAfter;
        bool asked;  // the quit question shows after it
    };
    // Together the rows fix the order of precedence: the More list goes before a panel, the list
    // of keys before the panel under it, a panel before the held card, and the quit question comes
    // up when none of these is there. In the last row the setup already sent one Escape, so the
    // tested one is the second and closes the question.
    const Case cases[] = {
        {"the More list over a panel",
         false,
         {"button Statistics", "tap More"},
         "MoreMenu",
         "statspanel",
         false,
         false},
        {"the More list", false, {"tap More"}, "MoreMenu", nullptr, false, false},
        {"the list of keys over a panel",
         true,
         {"button Settings", "key F1"},
         "keyspanel",
         "settingspanel",
         true,
         false},
        {"a panel", true, {"button Settings"}, "settingspanel", nullptr, true, false},
        {"a held card", true, {}, nullptr, nullptr, false, false},
        {"nothing", false, {}, nullptr, nullptr, false, true},
        {"the quit question", false, {"key Escape"}, "quitdialog", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        // A session for each row, so no open panel, held card or quit request carries over from
        // the row before.
        PlaySession s;
        s.Deal();
        if (c.holding) {
            Keys(s, WalkTo({Pile::Column, 6, 0}));
            Keys(s, {"key Enter"});
        }
        Keys(s, c.opens);
        // Opening a panel must not drop the held card, so the hold is checked again after the
        // setup lines and not just after the pick-up.
        ASSERT_EQ(Play(s).Holding(), c.holding);
        ASSERT_TRUE(!c.closes || Active(s, c.closes));

        Keys(s, {"key Escape"});
        // A null name makes the condition true at once, so the message that prints the name is not
        // built for such a row.
        EXPECT_TRUE(!c.closes || !Active(s, c.closes)) << "closes " << c.closes;
        EXPECT_TRUE(!c.stays || Active(s, c.stays)) << "leaves " << c.stays << " open";
        EXPECT_EQ(Play(s).Holding(), c.heldAfter);
        EXPECT_EQ(Active(s, "quitdialog"), c.asked);
        EXPECT_FALSE(s.game.engine().QuitRequested()) << "Escape alone never quits";
    }
}

TEST(MenuShortcuts, WhileTheQuitQuestionIsAskedNoKeyAndNoPressPlays) {
    PlaySession s;
    s.Deal();
    Keys(s, {"where DeckButton"});
    // The answer to the line before is read from the session's output. The parser accepts a single
    // JSON document, so this has to happen before another line prints something.
    const auto stock = nlohmann::json::parse(s.out.str());
    const std::string onStock =
        std::to_string(stock["x"].get<float>()) + " " + std::to_string(stock["y"].get<float>());
    Keys(s, {"key Escape"});
    ASSERT_TRUE(Active(s, "quitdialog"));
    // A tap by name reports an error when something covers the object. The raw press at the stored
    // coordinates further down has no such check in the script, so it tests whether the game
    // itself holds the press back.
    EXPECT_NE(s.Run("tap DeckButton"), "") << "the question covers the stock";
    // A new game comes with a new Solitaire object, so an unchanged address shows that N dealt
    // nothing.
    const Solitaire* table = &s.table();
    Keys(s, {"key D", "key Space", "key Right", "key F", "key U", "key Undo", "key Redo", "key N", "key F1",
             "key H", "press " + onStock, "release " + onStock, "wait 0.5"});
    EXPECT_TRUE(s.table().tripsOnDisplay.empty()) << "no draw, by key or by a press on the stock";
    EXPECT_EQ(&s.table(), table) << "no new game was dealt";
    EXPECT_FALSE(Play(s).RingShown());
    EXPECT_FALSE(Active(s, "keyspanel"));
    EXPECT_TRUE(Active(s, "quitdialog"));
    EXPECT_FALSE(s.game.engine().QuitRequested());

    Keys(s, {"tap QuitNo"});
    EXPECT_FALSE(Active(s, "quitdialog"));
    // The same key that did nothing under the question now draws one card, which shows that the
    // question was what held it back.
    Keys(s, {"key D"});
    EXPECT_EQ(s.table().tripsOnDisplay.size(), 1u) << "the game plays on";
    Keys(s, {"key Escape", "tap QuitYes"});
    EXPECT_TRUE(s.game.engine().QuitRequested());
    EXPECT_EQ(s.State()["stats"]["played"], 1)
        << "kept nowhere, the game is lost as the quit button loses it";
}

TEST(MenuShortcuts, F1OpensAndClosesTheListOfKeysAndADialogStopsPlay) {
    PlaySession s;
    s.Deal();
    Keys(s, {"key F1"});
    ASSERT_TRUE(Active(s, "keyspanel"));
    // A D that got through would leave a card on the waste and show the ring, as the D after the
    // closing does below.
    Keys(s, {"key D", "key Right", "key Enter", "key N", "key U"});
    EXPECT_TRUE(s.table().tripsOnDisplay.empty()) << "no draw under the dialog";
    EXPECT_FALSE(Play(s).RingShown());
    Keys(s, {"key F1"});
    EXPECT_FALSE(Active(s, "keyspanel"));
    Keys(s, {"key D"});
    EXPECT_EQ(s.table().tripsOnDisplay.size(), 1u);
    EXPECT_TRUE(Play(s).RingShown());
}

TEST(MenuShortcuts, NoKeyPlaysWhileATextFieldHasTheKeyboard) {
    PlaySession s;
    s.Deal();
    const Solitaire* table = &s.table();
    Keys(s, {"type playCodeField AB"});
    // Without the focus on the field the rest of the test would prove nothing, hence the fatal
    // check.
    ASSERT_NE(s.game.engine().keyboard().focused(), nullptr);
    Keys(s, {"key D", "key Space", "key Enter", "key Right", "key Up", "key F", "key U", "key H", "key N",
             "key F1", "key Undo", "wait 0.5"});
    EXPECT_TRUE(s.table().tripsOnDisplay.empty());
    EXPECT_EQ(&s.table(), table) << "no new game was dealt";
    EXPECT_FALSE(Play(s).RingShown());
    EXPECT_FALSE(Active(s, "keyspanel"));
    // The keys sent above are named key strokes, not typed text, so the field still holds just the
    // two letters typed into it.
    EXPECT_EQ(s.game.scene().Find("playCodeField")->GetComponent<engine::InputField>()->text(), "AB");

    // Escape gives the field's keyboard back, and quits nothing; then the keys play.
    Keys(s, {"key Escape"});
    EXPECT_EQ(s.game.engine().keyboard().focused(), nullptr);
    EXPECT_FALSE(s.game.engine().QuitRequested());
    Keys(s, {"key D"});
    EXPECT_EQ(s.table().tripsOnDisplay.size(), 1u);
}

TEST(MenuShortcuts, HPressesTheBarsHintControlWhenThereIsOne) {
    PlaySession s;
    s.Deal();
    Keys(s, {"key H"});  // none yet: nothing happens
    GameObject* hint = s.Find(MenuShortcuts::kHintControl);
    if (!hint) {
        // Where the bar has no such control, a plain object with a button takes its place. It
        // appears after the game has started and after a first H, so the key must look the control
        // up by name when it is pressed.
        hint = &s.game.scene().CreateObject(MenuShortcuts::kHintControl);
        hint->AddComponent<engine::Button>();
    }
    int presses = 0;
    hint->GetComponent<engine::Button>()->AddListener([&presses] { ++presses; });
    Keys(s, {"key H"});
    EXPECT_EQ(presses, 1);
    hint->GetComponent<engine::Button>()->interactable = false;
    Keys(s, {"key H"});
    EXPECT_EQ(presses, 1) << "a control that takes no press is not pressed";
}

TEST(MenuShortcuts, ThePointerHidesTheRingAndPutsAHeldCardBack) {
    PlaySession s;
    s.Deal();
    Keys(s, WalkTo({Pile::Column, 5, 0}));
    Keys(s, {"key Enter"});
    ASSERT_TRUE(Play(s).Holding() && Play(s).RingShown());
    // A single tap away from the held card has to do both: hide the ring and send the card back.
    // The wait covers the flight.
    Keys(s, {"tap DeckButton", "wait 0.6"});
    EXPECT_FALSE(Play(s).Holding());
    EXPECT_FALSE(Play(s).RingShown());
    // The flag of the keyboard play and the ring object in the scene are checked separately, since
    // one could change without the other.
    EXPECT_FALSE(Active(s, "FocusRing"));
}

TEST(MenuShortcuts, PutDownWhereItWasPickedUpACardIsTappedAndGoesHome) {
    // The first seed whose deal shows an ace on a column.
    for (std::uint64_t seed = 1; seed < 50; ++seed) {
        // A seed fixes the shuffle, so each try needs its own session. The test returns after the
        // first deal with an ace on top, and the failure at the end is reached when seeds 1 to 49
        // show none.
        PlaySession s(seed);
        s.Deal();
        int column = 0;
        while (column < PileFocus::kColumns && RecordOf(TopOf(s, column)).value != 1) ++column;
        // The search ran past the last column without finding an ace. This must be checked before
        // TopOf is called, as kColumns is no valid column.
        if (column == PileFocus::kColumns) continue;
        GameObject& ace = TopOf(s, column);
        Keys(s, WalkTo({Pile::Column, column, 0}));
        // Left and Right lead away from the column and back, so what counts is where the card is
        // put down, not whether the focus has moved since the pick-up. Space puts down a card that
        // Enter picked up.
        Keys(s, {"key Enter", "key Left", "key Right", "key Space", "wait 1"});
        EXPECT_TRUE(RecordOf(ace).top) << "seed " << seed << ": the ace went to a foundation";
        EXPECT_EQ(s.input().HMoveCount, 1);
        return;
    }
    FAIL() << "no deal of the first seeds shows an ace";
}
