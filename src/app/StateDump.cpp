/*
 * Collects the state of the running game into one ordered JSON object and can show it as a single
 * line. State calls the Add methods in turn, and each one looks up its components and writes its
 * own keys into the shared object. Parts that are absent mostly become null, though some sections
 * leave their keys out instead. The log section keeps a cursor between calls, so taking a dump
 * uses up the log lines it reports.
 */
#include "app/StateDump.h"

#include "account/FirebaseManager.h"
#include "ads/AdManager.h"
#include "app/AccountDump.h"
#include "app/SigninDump.h"
#include "flow/QuitQuestion.h"
#include "flow/ScoreKeeper.h"
#include "flow/UIButtons.h"
#include "hint/HintKeeper.h"
#include "hint/WinnableDeal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonRecord.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ads/embedded/LocalAdsProvider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlaySettings.h"
#include "play/UserInput.h"
#include "stats/StatsKeeper.h"
#include "table/DeckColours.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"
#include "table/TableLayout.h"
#include "table/UpdateSprite.h"

using Json = nlohmann::ordered_json;

namespace {
Json Vec(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json NameOrNull(const engine::GameObject* o) { return o ? Json(o->name) : Json(nullptr); }

// Writes straight into the caller's object, so cards and bases carry these keys beside their own.
// An empty suit becomes null.
void AddRecord(Json& out, const Selectable& r) {
    out["faceUp"] = r.faceUp;
    out["top"] = r.top;
    out["inDeckPile"] = r.inDeckPile;
    out["row"] = r.row;
    out["suit"] = r.suit.empty() ? Json(nullptr) : Json(r.suit);
    out["value"] = r.value;
    out["location"] = Vec(r.Location);
}

// Works for a card with components missing: without a Selectable the record keys are left out,
// without a renderer the order is 0 and the colour is left out.
Json Card(const engine::GameObject& card) {
    Json out = Json::object();
    if (const auto* r = card.GetComponent<Selectable>()) AddRecord(out, *r);
    out["parent"] = NameOrNull(card.parent());
    out["local"] = Vec(card.localPosition);
    out["world"] = Vec(card.WorldPosition());
    const auto* renderer = card.GetComponent<engine::SpriteRenderer>();
    const auto* display = card.GetComponent<UpdateSprite>();
    out["order"] = renderer ? renderer->sortingOrder : 0;
    if (renderer) {
        engine::Color c = renderer->color;
        out["color"] = Json::array({c.r, c.g, c.b, c.a});
    }
    // A card shows its face only when the renderer's current sprite is the card's own face sprite.
    // This is read from the display, apart from the faceUp flag, so a dump can reveal the two
    // disagreeing.
    bool face = renderer && display && renderer->sprite && renderer->sprite == display->cardFace;
    out["shows"] = face ? "face" : "back";
    return out;
}

Json Base(const engine::GameObject& base) {
    Json out = Json::object();
    out["world"] = Vec(base.WorldPosition());
    out["scale"] = Vec(base.localScale);
    if (const auto* r = base.GetComponent<Selectable>()) AddRecord(out, *r);
    return out;
}

Json TextOrNull(const engine::Ref<engine::Text>& label) { return label ? Json(label->text) : Json(nullptr); }

// Null means that the base or its Selectable is missing; a base that has one but no suit gives an
// object whose suit is null.
Json Foundation(const engine::GameObject* base) {
    const Selectable* r = base ? base->GetComponent<Selectable>() : nullptr;
    if (!r) return Json(nullptr);
    return Json{{"suit", r->suit.empty() ? Json(nullptr) : Json(r->suit)}, {"value", r->value}};
}
}  // namespace

std::string StateDump::Line() { return engine::JsonRecord::Show(State()); }

// The keys appear in the order they are added, because the JSON type keeps insertion order. Two
// calls in a row differ in their log part, since the first moves the cursor on.
Json StateDump::State() {
    Json out = Json::object();
    out["scene"] = engine_.scene().buildIndex();
    out["time"] = engine_.time().timeSinceLevelLoad();
    AddTable(out);
    AddFlow(out);
    AddHint(out);
    AddAds(out);
    AddScreen(out);
    out["signin"] = SigninDump::Signin(engine_);
    out["leaderboard"] = SigninDump::Leaderboard(engine_);
    // Unlike the sign-in and leaderboard members, this key is left out altogether when the scene
    // has no such component.
    if (const auto* account = engine_.scene().FindObjectOfType<FirebaseManager>())
        out["account"] = AccountDump::Of(*account);
    AddLog(out);
    return out;
}

// The solver's verdict on the table as it lies now (null until one is known), and the hint's state.
void StateDump::AddHint(Json& out) {
    // A missing keeper and a verdict not yet known both give a null "solver"; the "hint" member
    // tells them apart, as it is null only without a keeper.
    const HintKeeper* hint = engine_.scene().FindObjectOfType<HintKeeper>();
    const std::optional<solver::Verdict> verdict = hint ? hint->Verdict() : std::nullopt;
    out["solver"] = verdict ? Json(solver::VerdictName(*verdict)) : Json(nullptr);
    if (!hint) {
        out["hint"] = nullptr;
        return;
    }
    auto nameOrNull = [](const std::string& name) { return name.empty() ? Json(nullptr) : Json(name); };
    out["hint"] = Json{{"thinking", hint->Thinking()},
                       {"showsThinking", hint->ShowsThinking()},
                       {"from", nameOrNull(hint->OutlinedFrom())},
                       {"to", nameOrNull(hint->OutlinedTo())},
                       {"message", hint->Message()}};
}

void StateDump::AddTable(Json& out) {
    const Solitaire* table = engine_.scene().FindObjectOfType<Solitaire>();
    // Without a table none of this method's keys are written, including the selection and the
    // history, so readers must expect them to be absent.
    if (!table) return;
    out["deck"] = table->deck;
    out["deckTrips"] = table->deckTrips;
    out["deckLocation"] = table->deckLocation;
    out["trips"] = table->trips;
    out["tripsRemainder"] = table->tripsRemainder;
    out["waste"] = table->tripsOnDisplay;
    Json columns = Json::array();
    // A null column becomes an empty array instead of being skipped, so a column's index here
    // matches its index in bottoms.
    for (const auto* column : table->bottoms) columns.push_back(column ? Json(*column) : Json::array());
    out["columns"] = columns;
    Json foundations = Json::array();
    for (const auto& base : table->topPos) foundations.push_back(Foundation(base.Get()));
    out["foundations"] = foundations;

    Json cards = Json::object();
    int cardObjects = 0;
    engine_.scene().ForEachObject([&](engine::GameObject& o) {
        if (o.tag != "Card") return;
        // Counted apart from the map, which is keyed by name: two card objects with the same name
        // leave one entry but count as two. A count above the number of entries therefore reveals
        // duplicates.
        ++cardObjects;
        cards[o.name] = Card(o);
    });
    out["cards"] = cards;
    out["cardObjects"] = cardObjects;

    Json bases = Json::object();
    auto addBase = [&](const engine::Ref<engine::GameObject>& base) {
        // An empty reference is skipped, so a missing base has no entry rather than a null one.
        if (const engine::GameObject* b = base.Get()) bases[b->name] = Base(*b);
    };
    addBase(table->deckButton);
    for (const auto& b : table->bottomPos) addBase(b);
    for (const auto& b : table->topPos) addBase(b);
    out["bases"] = bases;
    out["biggestindex"] = table->biggestindex;
    out["shuffle"] = table->kartlarinsirasi;
    out["dealCode"] = table->dealSeed ? Json(table->DealCodeText()) : Json(nullptr);
    const engine::GameObject* stock = table->deckButton.Get();
    const auto* stockSprite = stock ? stock->GetComponent<engine::SpriteRenderer>() : nullptr;
    // False covers a missing stock object, a missing renderer and a disabled one alike.
    out["stockShown"] = stockSprite && stockSprite->enabled;
    out["deckCount"] = table->deckCountText ? Json(table->deckCountText->text) : Json(nullptr);
    const UserInput* input = engine_.scene().FindObjectOfType<UserInput>();
    out["selection"] = input ? NameOrNull(input->slot1.Get()) : Json(nullptr);
    // The history, redo and game-over keys exist only when the scene has a UserInput, while
    // "selection" is written as null without one.
    if (input) AddInput(out, *input);
}

void StateDump::AddInput(Json& out, const UserInput& input) {
    Json history = Json::array();
    for (const MyHistory& record : input.AllCardHistory) history.push_back(record.Method);
    out["history"] = history;
    out["HMoveCount"] = input.HMoveCount;
    Json redo = Json::array();
    // An undone stock tap is written as "deck" and any other move as card and target, so a card
    // "A" undone from target "B" reads "A>B".
    for (const UndoneMove& move : input.RedoHistory)
        redo.push_back(move.stockTap ? "deck" : move.card + ">" + move.target);
    out["redo"] = redo;
    out["clickHistory"] = input.ClickHistoryString;
    out["gameOver"] = input.gameOver;
}

// The clock and move labels come from the table, the win texts from the ScoreKeeper and the pause
// flag from the menu. Each is looked up separately, so one missing component makes only its own
// keys null.
void StateDump::AddFlow(Json& out) {
    const engine::Scene& scene = engine_.scene();
    const Solitaire* table = scene.FindObjectOfType<Solitaire>();
    const UIButtons* menu = scene.FindObjectOfType<UIButtons>();
    out["clock"] = table ? TextOrNull(table->zamantext) : Json(nullptr);
    out["moves"] = table ? TextOrNull(table->harakettext) : Json(nullptr);
    const ScoreKeeper* keeper = scene.FindObjectOfType<ScoreKeeper>();
    const engine::GameObject* winPanel = keeper ? keeper->highScorePanel.Get() : nullptr;
    // Reads the panel's own active flag, which does not take inactive parents into account.
    out["won"] = winPanel ? Json(winPanel->activeSelf()) : Json(nullptr);
    out["timeText"] = keeper ? TextOrNull(keeper->timeText) : Json(nullptr);
    out["bestTimeText"] = keeper ? TextOrNull(keeper->bestTimeText) : Json(nullptr);
    out["wonText"] = keeper ? TextOrNull(keeper->wonText) : Json(nullptr);
    out["movesText"] = keeper ? TextOrNull(keeper->movesText) : Json(nullptr);
    out["timeScale"] = engine_.time().timeScale;
    const engine::GameObject* tooltip = engine_.scene().Find("TooltipText");
    out["tooltip"] = tooltip ? Json(tooltip->GetComponent<engine::Text>()->text) : Json(nullptr);
    out["paused"] = menu ? Json(menu->paused) : Json(nullptr);
    const QuitQuestion* quit = scene.FindObjectOfType<QuitQuestion>();
    out["quitAsked"] = quit ? Json(quit->Asked()) : Json(nullptr);
    out["muted"] = table && table->seskaynagi ? Json(table->seskaynagi->mute) : Json(nullptr);
    const engine::Prefs& prefs = engine_.prefs();
    // Null marks a key that was never stored, so it can be told from a stored 0. The flag picks
    // the getter and must match the type the preference was saved with.
    auto stored = [&](const char* key, bool isFloat) {
        if (!prefs.HasKey(key)) return Json(nullptr);
        return isFloat ? Json(prefs.GetFloat(key)) : Json(prefs.GetInt(key));
    };
    out["prefs"] = Json{{"besttime", stored("besttime", true)},
                        {UIButtons::kSoundKey, stored(UIButtons::kSoundKey, false)},
                        {UIButtons::kAutoFinishKey, stored(UIButtons::kAutoFinishKey, false)}};
    // Adds these keys to the "prefs" object made just above, so that object has to exist first;
    // all of them are read as integers.
    for (const char* key :
         {PlaySettings::kKeepGrabOffsetKey, TableLayout::kLeftHandedKey, DeckColours::kFourColourKey,
          PlaySettings::kForgivingDropKey, WinnableDeal::kWinnableOnlyKey})
        out["prefs"][key] = stored(key, false);
    AddStats(out);
}

void StateDump::AddStats(Json& out) {
    const engine::Scene& scene = engine_.scene();
    const StatsKeeper* keeper = scene.FindObjectOfType<StatsKeeper>();
    if (!keeper) {
        out["stats"] = nullptr;
        return;
    }
    const GameStats& figures = keeper->stats();
    // Starts from the figures' own JSON and adds the win rate and average time, which are computed
    // at the moment of the dump.
    Json stats = figures.ToJson();
    stats["winRate"] = figures.WinRate();
    stats["averageTime"] = figures.AverageTime();
    // The search includes inactive objects, so a closed panel is still found; a missing panel also
    // reads as false.
    const engine::GameObject* panel = scene.FindIncludingInactive("statspanel");
    stats["panelShown"] = panel && panel->activeSelf();
    out["stats"] = stats;
}

void StateDump::AddAds(Json& out) {
    const engine::Scene& scene = engine_.scene();
    // The manager is reached through its static reference rather than by a search of the scene. It
    // and the ads provider are checked separately, so either half can be null while the other has
    // values.
    const AdManager* manager = AdManager::MyAdmobObj.Get();
    Json ads = Json::object();
    ads["adCounter"] = manager ? Json(manager->adCounter) : Json(nullptr);
    ads["IsInvoked"] = manager ? Json(manager->Invoked()) : Json(nullptr);
    ads["MyOnSAdsShow"] = manager ? Json(manager->OnSAdsShow()) : Json(nullptr);
    ads["interstitialLoaded"] = manager ? Json(manager->InterstitialLoaded()) : Json(nullptr);
    ads["interstitialShowing"] = ads_ ? Json(ads_->InterstitialShowing()) : Json(nullptr);
    ads["bannerShown"] = ads_ ? Json(ads_->BannerShowing()) : Json(nullptr);
    const engine::GameObject* canvas = scene.FindIncludingInactive("AdsCanvas");
    ads["adsCanvasActive"] = canvas ? Json(canvas->activeSelf()) : Json(nullptr);
    Json layout = Json::object();
    for (const char* name : {"MyAdsBaner", "AdsLine", "AdsLineColor"}) {
        const engine::GameObject* o = scene.FindIncludingInactive(name);
        const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        // The nested braces make an object of two members, each holding a two-number array; an
        // object without a RectTransform gives null under its name.
        layout[name] = rect ? Json{{"position", {rect->anchoredPosition.x, rect->anchoredPosition.y}},
                                   {"sizeDelta", {rect->sizeDelta.x, rect->sizeDelta.y}}}
                            : Json(nullptr);
    }
    ads["layout"] = layout;
    out["ads"] = ads;
}

void StateDump::AddScreen(Json& out) {
    Json screen = Json::object();
    const engine::GameObject* background = engine_.scene().Find("Background");
    screen["backgroundScale"] = background ? Vec(background->localScale) : Json(nullptr);
    const engine::Camera* camera = engine_.mainCamera();
    screen["cullingMask"] = camera ? Json(camera->cullingMask) : Json(nullptr);
    // Four bare numbers in braces become a JSON array in the order x, y, width, height.
    screen["viewport"] = camera
                             ? Json{camera->rect.x, camera->rect.y, camera->rect.width, camera->rect.height}
                             : Json(nullptr);
    out["screen"] = screen;
}

void StateDump::AddLog(Json& out) {
    // The old cursor is kept because reading the log moves logCursor_ forward. If it goes from 10
    // to 50 and 30 lines come back, 50 - 10 - 30 = 10 lines were missed.
    const std::size_t from = logCursor_;
    Json lines = Json::array();
    for (const auto& entry : engine_.log().Since(logCursor_))
        lines.push_back(Json{{"level", engine::LogLevelName(entry.level)}, {"text", entry.text}});
    // The log keeps only its latest lines: say how many written since the last dump are gone.
    out["logMissed"] = logCursor_ - from - lines.size();
    // The lines are moved only here, after their count has gone into "logMissed"; moving them
    // earlier would spoil that figure.
    out["log"] = std::move(lines);
}
