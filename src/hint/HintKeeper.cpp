/*
 * Runs the hint from frame to frame. Update compares the table's move count with moves_, drops
 * whatever belonged to the old table, records the new one and polls the worker. Hint and
 * StartSearch send the last entry of tables_ as the question and the entries before it as the
 * tables an undo could reach. The result comes back through Answer, which sets the message, the
 * verdict and the outlines. Outlines and message each have their own deadline, where -1 means that
 * none is running.
 */
#include "hint/HintKeeper.h"

#include <utility>

#include "hint/TableReader.h"
#include "platform/engine/Engine.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

namespace {
constexpr float kOutlineZ = -2;  // before every card, behind nothing the camera shows
constexpr int kOutlineOrder = 100000;
}  // namespace

void HintKeeper::Start() {
    table_ = scene().FindObjectOfType<Solitaire>();
    HideOutlines();
    // Takes the present count as the starting point, so that the first Update doesn't mistake it
    // for a move.
    moves_ = Moves();
}

void HintKeeper::OnDestroy() { worker_.Cancel(); }

int HintKeeper::Moves() const {
    const Solitaire* table = table_.Get();
    const TableInput* input = table ? table->userInput.Get() : nullptr;
    return input ? input->MoveCount() : 0;
}

// Unscaled, so that the delays here don't stretch or stop with the game's time scale.
float HintKeeper::Now() const { return time().unscaledTime(); }

void HintKeeper::Update() {
    // Must come before the worker is polled: a search on the old table is cancelled here, so its
    // answer can't be shown on the new one.
    if (const int moves = Moves(); moves != moves_) TableMoved(moves);
    if (!recorded_) RecordTable();
    if (waitsForDeal_ && recorded_) StartSearch();
    if (Thinking()) {
        // While a hint still waits for the deal no thread exists and Take returns nothing, so a
        // long wait tints the control just as a long search does.
        if (std::optional<HintAnswer> answer = worker_.Take())
            Answer(*answer);
        else if (!showsThinking_ && Now() - askedAt_ >= kThinkingDelay)
            ShowThinking(true);
    }
    if (outlinesUntil_ >= 0 && Now() >= outlinesUntil_) HideOutlines();
    if (messageUntil_ >= 0 && Now() >= messageUntil_) {
        // Only the text on screen is cleared; message_ keeps the last message for Message().
        messageUntil_ = -1;
        if (engine::Text* text = messageText.Get()) text->text.clear();
    }
}

void HintKeeper::TableMoved(int moves) {
    if (Thinking()) {
        worker_.Cancel();
        // A hint that was waiting for the deal is dropped as well, not only a running search.
        waitsForDeal_ = false;
        ShowThinking(false);
    }
    HideOutlines();
    verdict_.reset();
    // Entries above the new count are other lines of play (or the moves just taken back).
    tables_.resize(static_cast<std::size_t>(moves));
    moves_ = moves;
    recorded_ = false;
}

void HintKeeper::RecordTable() {
    const Solitaire* table = table_.Get();
    // The deal is no table yet: wait for its last card, then read it once.
    if (!Dealt()) return;
    // When Hint reads the same table again, this drops its old entry, so that the push below lands
    // at index moves_ and not one above it.
    tables_.resize(static_cast<std::size_t>(moves_));
    // A table that can't be read is stored as an empty entry, which keeps the indexes in step with
    // the move count.
    tables_.push_back(TableReader::FromTable(*table));
    recorded_ = true;
}

void HintKeeper::Hint() {
    if (Thinking()) return;
    askedAt_ = Now();
    // Read afresh: the table may have changed without a move (the debug button, a respawn).
    recorded_ = false;
    RecordTable();
    StartSearch();
}

void HintKeeper::StartSearch() {
    // While the cards are still being dealt the hint waits for the dealt table.
    waitsForDeal_ = !recorded_;
    if (waitsForDeal_) return;
    // An unreadable table ends the request here: no worker starts, so Thinking() is false again
    // and the player can ask anew.
    if (!recorded_ || !tables_.back()) return Say("No hint for this table");
    HideOutlines();
    // A copy without the last entry, so tables_ can change while the worker reads its own.
    std::vector<std::optional<solver::Position>> earlier(tables_.begin(), tables_.end() - 1);
    worker_.Start(*tables_.back(), std::move(earlier), budget, lastAnswer_);
}

bool HintKeeper::Dealt() const {
    const Solitaire* table = table_.Get();
    return table && table->ColumnDealt(solver::kColumns - 1);
}

void HintKeeper::Answer(const HintAnswer& answer) {
    ShowThinking(false);
    // An undo or lost answer leaves the old winning line in place, so it can be picked up again
    // once the player is back on one of its tables.
    if (answer.kind == HintAnswer::Kind::Move) lastAnswer_ = answer;
    // An undecided search doesn't erase a verdict already known for this table, such as one set
    // through KnowVerdict.
    if (answer.verdict != solver::Verdict::Undecided) verdict_ = answer.verdict;
    Say(HintSearch::Message(answer));
    if (answer.kind == HintAnswer::Kind::Move) Outline(answer.move);
}

void HintKeeper::Outline(const solver::Move& move) {
    Solitaire* table = table_.Get();
    const solver::Position* position = tables_.empty() || !tables_.back() ? nullptr : &*tables_.back();
    if (!table || !position) return;
    engine::GameObject* from = nullptr;
    // Stays null for a draw or a restack, which have no target; Place then hides the second frame.
    engine::GameObject* to = nullptr;
    switch (move.kind) {
        case solver::MoveKind::Draw:
        case solver::MoveKind::Restack:
            from = table->deckButton.Get();
            break;
        case solver::MoveKind::WasteToFoundation:
        case solver::MoveKind::ColumnToFoundation:
            from = scene().Find(solver::CardName(move.card));
            to = FoundationFor(move.card);
            break;
        case solver::MoveKind::WasteToColumn:
        case solver::MoveKind::ColumnToColumn:
        case solver::MoveKind::FoundationToColumn: {
            from = scene().Find(solver::CardName(move.card));
            const solver::Column& target = position->columns[move.to];
            to = target.Empty() ? table->bottomPos[move.to].Get()
                                : scene().Find(solver::CardName(target.Top()));
            break;
        }
    }
    Place(fromOutline, from, fromName_);
    Place(toOutline, to, toName_);
    outlinesUntil_ = Now() + kOutlineSeconds;
}

void HintKeeper::Place(engine::Ref<engine::GameObject>& outline, engine::GameObject* over,
                       std::string& name) {
    engine::GameObject* frame = outline.Get();
    if (!frame) return;
    // A null object hides the frame, so an outline from an earlier hint doesn't linger beside the
    // new one.
    frame->SetActive(over != nullptr);
    name = over ? over->name : std::string();
    if (!over) return;
    const engine::Vec3 at = over->WorldPosition();
    frame->SetWorldPosition({at.x, at.y, kOutlineZ});
    if (auto* picture = frame->GetComponent<engine::SpriteRenderer>()) picture->sortingOrder = kOutlineOrder;
}

// The foundation of the card's suit, or for an ace the first empty one.
engine::GameObject* HintKeeper::FoundationFor(solver::Card card) const {
    const Solitaire* table = table_.Get();
    if (!table) return nullptr;
    const std::string suit(Solitaire::suits[static_cast<std::size_t>(solver::SuitOf(card))]);
    engine::GameObject* empty = nullptr;
    for (const engine::Ref<engine::GameObject>& base : table->topPos) {
        const Selectable* record = base ? base->GetComponent<Selectable>() : nullptr;
        if (!record) continue;
        // A started pile of the suit wins over an empty base, even one met earlier in the loop.
        if (record->value > 0 && record->suit == suit) return base.Get();
        if (record->value == 0 && !empty) empty = base.Get();
    }
    // Any other rank without a pile of its suit gets no target outline.
    return solver::RankOf(card) == 1 ? empty : nullptr;
}

void HintKeeper::HideOutlines() {
    // The names stay as they were; OutlinedName goes by the frame's active state instead.
    outlinesUntil_ = -1;
    for (engine::Ref<engine::GameObject>* outline : {&fromOutline, &toOutline})
        if (engine::GameObject* frame = outline->Get()) frame->SetActive(false);
}

void HintKeeper::ShowThinking(bool shown) {
    showsThinking_ = shown;
    if (engine::UiImage* picture = control.Get())
        picture->color = shown ? kThinkingTint : engine::Color::White();
}

void HintKeeper::Say(std::string message) {
    // Logged first, because the next line moves the text away.
    log().Info(message);
    message_ = std::move(message);
    if (engine::Text* text = messageText.Get()) text->text = message_;
    messageUntil_ = Now() + kMessageSeconds;
}

std::string HintKeeper::OutlinedName(const engine::Ref<engine::GameObject>& outline,
                                     const std::string& name) {
    const engine::GameObject* frame = outline.Get();
    return frame && frame->activeSelf() ? name : std::string();
}
