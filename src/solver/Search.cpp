#include "solver/Search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "solver/BuriedCard.h"
#include "solver/PositionHash.h"

namespace solver {

namespace {
std::uint8_t Index(int i) { return static_cast<std::uint8_t>(i); }

constexpr int kOtherSuitOfColour = 2;  // suit ^ 2 is the other suit of the same colour
constexpr std::uint64_t kCheckEvery = 1024;
constexpr int kDealtFaceDown = kColumns - 1;  // the most a column holds face down after the deal

int FoundationRank(const Position& position, int suit) { return position.foundations[Index(suit)]; }

// The cards no card still in play can need on a column any more, one of each suit at most: the next
// card of a suit goes home safely when both foundations of the other colour hold the rank below it
// and the other foundation of its colour two below.
CardSet SafeHome(const Position& position) {
    CardSet safe = 0;
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = FoundationRank(position, suit) + 1;
        if (rank > kRanks) continue;
        if (rank <= 2 || (FoundationRank(position, suit ^ 1) >= rank - 1 &&
                          FoundationRank(position, suit ^ 3) >= rank - 1 &&
                          FoundationRank(position, suit ^ kOtherSuitOfColour) >= rank - 2))
            safe |= CardBit(MakeCard(suit, rank));
    }
    return safe;
}

// Brings the talon card at `index` to the top of the waste: draws, and a turn when it lies behind.
void BringUp(Position& position, int index, std::vector<Move>* line) {
    Talon& talon = position.talon;
    if (!line) {
        talon.drawn = Index(index + 1);
        return;
    }
    auto play = [&](MoveKind kind) {
        line->push_back({kind, 0, 0, 0});
        Apply(position, line->back());
    };
    if (index < talon.drawn - 1) {
        while (!talon.StockEmpty()) play(MoveKind::Draw);
        play(MoveKind::Restack);
    }
    while (talon.drawn < index + 1) play(MoveKind::Draw);
}

void ApplyAndRecord(Position& position, const Move& move, std::vector<Move>* line, std::uint64_t* key) {
    if (key) *key ^= KeyChange(position, move);
    Apply(position, move);
    if (line) line->push_back(move);
}

// The cards a step could pick up now: the face-up cards of the columns and every talon card.
CardSet AvailableCards(const Position& position, CardSet inTalon) {
    CardSet available = inTalon;
    for (const Column& column : position.columns)
        for (int i = column.faceDown; i < column.size; ++i) available |= CardBit(column.cards[Index(i)]);
    return available;
}

// The cards on their foundations, so that they could come back down (once the cards above them have).
CardSet HomeCards(const Position& position) {
    CardSet home = 0;
    for (int suit = 0; suit < kSuits; ++suit)
        home |= (CardBit(FoundationRank(position, suit)) - 1) << (suit * kRanks);
    return home;
}

// The cards of the rank below that would go onto the card, of the other colour.
constexpr CardSet FitsOnto(Card card) {
    if (RankOf(card) == 1) return 0;
    const int suit = SuitOf(card);
    return CardBit(MakeCard(suit ^ 1, RankOf(card) - 1)) | CardBit(MakeCard(suit ^ 3, RankOf(card) - 1));
}

// The cards that could go onto the card or onto a card that could come down after it (the one below
// it in its suit, or a card of the other colour put onto either of them): of its colour the ranks
// two below it and lower, of the other one rank below and lower.
constexpr CardSet LeadsDownTo(Card card) {
    CardSet set = 0;
    const int rank = RankOf(card);
    for (int suit = 0; suit < kSuits; ++suit) {
        const int above = IsRed(MakeCard(suit, 1)) == IsRed(card) ? rank - 1 : rank;
        for (int r = 1; r < above; ++r) set |= CardBit(MakeCard(suit, r));
    }
    return set;
}

// Worked out once, as the steps are generated on every position searched.
template <CardSet (*Of)(Card)>
constexpr std::array<CardSet, kCards> TableOf() {
    std::array<CardSet, kCards> table{};
    for (int card = 0; card < kCards; ++card)
        table[static_cast<std::size_t>(card)] = Of(static_cast<Card>(card));
    return table;
}
constexpr std::array<CardSet, kCards> kFitsOnto = TableOf<FitsOnto>();
constexpr std::array<CardSet, kCards> kLeadsDownTo = TableOf<LeadsDownTo>();

// A card of the rank below that would go onto the card, of the other colour: one a step could pick up,
// or one on its foundation.
bool SomethingFits(CardSet availableOrHome, Card card) { return (kFitsOnto[card] & availableOrHome) != 0; }

// Whether a foundation's card could be of use on a column: a card a step could pick up may go onto
// it, or onto a card that could come down after it (the one below it in its suit, or a card of the other
// colour put onto either of them); all of these rank below it.
bool UsefulDown(CardSet available, Card card) { return (kLeadsDownTo[card] & available) != 0; }

// A king that would move into an empty column: one in the talon, one lying on face-down cards, or one
// on its foundation that could be of use down.
bool KingWaits(const Position& position, CardSet available, CardSet inTalon) {
    for (const Column& column : position.columns)
        if (column.faceDown > 0 && RankOf(column.cards[column.faceDown]) == kRanks) return true;
    if ((inTalon & kKings) != 0) return true;
    for (int suit = 0; suit < kSuits; ++suit)
        if (FoundationRank(position, suit) == kRanks && UsefulDown(available, MakeCard(suit, kRanks)))
            return true;
    return false;
}

enum Priority {
    kHome = 0,
    kTurnUp = 1,  // plus the number of cards that stay face down, fewest (or most) first
    kTalonHome = 10,
    kTalonToColumn = 11,
    kEmptyColumn = 12,
    kPartRun = 13,
    kFoundationDown = 14,
};

// The places a step can go: the column each card tops, and the first empty column.
struct Places {
    std::array<std::int8_t, kCards> toppedColumn;  // -1 where the card tops none
    int firstEmpty = -1;
    CardSet taken = 0;  // the cards some column takes, so that the others are passed over at once
};

Places PlacesOf(const Position& position) {
    Places places;
    places.toppedColumn.fill(-1);
    for (int c = kColumns - 1; c >= 0; --c) {
        const Column& column = position.columns[Index(c)];
        if (column.Empty()) {
            places.firstEmpty = c;
            continue;
        }
        const Card top = column.Top();
        places.toppedColumn[top] = static_cast<std::int8_t>(c);
        places.taken |= kFitsOnto[top];
    }
    if (places.firstEmpty >= 0) places.taken |= kKings;
    return places;
}

// Pushes the moves of `card` onto the columns that take it, in column order; of the empty ones only
// the first.
void AddTargets(const Places& places, MoveKind kind, int from, Card card, int skip, int priority,
                StepSorter& out) {
    if (!Has(places.taken, card)) return;
    auto add = [&](int to) {
        if (to >= 0 && to != skip) out.Add(priority, {kind, Index(from), Index(to), card});
    };
    const int rank = RankOf(card);
    if (rank == kRanks) {
        add(places.firstEmpty);
        return;
    }
    const int suit = SuitOf(card);
    int first = places.toppedColumn[MakeCard(suit ^ 1, rank + 1)];
    int second = places.toppedColumn[MakeCard(suit ^ 3, rank + 1)];
    if (first > second) std::swap(first, second);
    add(first);
    add(second);
}

// The steps after which only steps onto the card they put down are searched.
bool Feeds(const Move& step) {
    return step.kind == MoveKind::WasteToColumn || step.kind == MoveKind::FoundationToColumn;
}
}  // namespace

Search::Search(const Position& root, const Limits& limits, const std::atomic<bool>* cancel,
               std::uint64_t order)
    : root_(root), limits_(limits), cancel_(cancel) {
    sorter_.Shuffle(order);
    deepestFirst_ = order % 2 == 1;
    talonFirst_ = order % 4 >= 2;
}

void Search::PlaySafeMoves(Position& position, std::vector<Move>* line, std::uint64_t* key) {
    for (bool moved = true; moved;) {
        moved = false;
        CardSet safe = SafeHome(position);
        if (safe == 0) return;  // the common case, found without a look at the cards
        for (int c = 0; c < kColumns; ++c) {
            const Column& column = position.columns[Index(c)];
            if (!column.Empty() && Has(safe, column.Top())) {
                ApplyAndRecord(position, {MoveKind::ColumnToFoundation, Index(c), 0, column.Top()}, line,
                               key);
                safe = SafeHome(position);
                moved = true;
            }
        }
        for (int i = 0; i < position.talon.size; ++i) {
            const Card card = position.talon.cards[Index(i)];
            if (!Has(safe, card)) continue;
            BringUp(position, i, line);
            ApplyAndRecord(position, {MoveKind::WasteToFoundation, 0, 0, card}, line, key);
            safe = SafeHome(position);
            moved = true;
            --i;
        }
    }
}

void Search::PlayStep(Position& position, const Move& step, std::vector<Move>* line, std::uint64_t* key) {
    switch (step.kind) {
        case MoveKind::WasteToFoundation:
        case MoveKind::WasteToColumn:
            // A talon step names the card's place in the talon in `from`.
            BringUp(position, step.from, line);
            ApplyAndRecord(position, {step.kind, 0, step.to, step.card}, line, key);
            break;
        default:
            ApplyAndRecord(position, step, line, key);
            break;
    }
    // Before the step no safe move was left, so one can follow only a step that changed a foundation
    // or uncovered a card; most steps do neither, and then the cards need no look.
    if (step.kind == MoveKind::WasteToColumn) return;
    if (step.kind == MoveKind::ColumnToColumn) {
        const Column& from = position.columns[step.from];
        if (from.Empty() || !Has(SafeHome(position), from.Top())) return;
    }
    PlaySafeMoves(position, line, key);
}

void Search::GenerateSteps(const Position& position, const Move* previous, Frame& frame) {
    StepSorter& steps = sorter_;
    steps.Clear();
    CardSet inTalon = 0;
    for (int i = 0; i < position.talon.size; ++i) inTalon |= CardBit(position.talon.cards[Index(i)]);
    const CardSet available = AvailableCards(position, inTalon);
    const CardSet availableOrHome = available | HomeCards(position);
    const Places places = PlacesOf(position);
    const bool kingWaits = KingWaits(position, available, inTalon);
    for (int a = 0; a < kColumns; ++a) {
        const Column& column = position.columns[Index(a)];
        if (column.Empty()) continue;
        if (FoundationTakes(position, column.Top()))
            steps.Add(kHome, {MoveKind::ColumnToFoundation, Index(a), 0, column.Top()});
        for (int k = column.faceDown; k < column.size; ++k) {
            const Card card = column.cards[Index(k)];
            if (!Has(places.taken, card)) continue;  // no column takes it: no step of it
            int priority;
            if (k > column.faceDown) {
                const Card uncovered = column.cards[Index(k - 1)];
                const Card twin = MakeCard(SuitOf(card) ^ kOtherSuitOfColour, RankOf(card));
                if (!FoundationTakes(position, uncovered) && !Has(availableOrHome, twin)) continue;
                priority = kPartRun;
            } else if (column.faceDown > 0) {
                priority = kTurnUp +
                           (deepestFirst_ ? std::max(0, kDealtFaceDown - column.faceDown) : column.faceDown);
            } else {
                if (RankOf(card) == kRanks || !kingWaits) continue;
                priority = kEmptyColumn;
            }
            // The same run twice in a row only to go back onto the card its first move turned up.
            if (previous && previous->kind == MoveKind::ColumnToColumn && previous->card == card) {
                if (previous->from < kColumns && TakesCard(position.columns[previous->from], card))
                    steps.Add(priority, {MoveKind::ColumnToColumn, Index(a), previous->from, card});
                continue;
            }
            AddTargets(places, MoveKind::ColumnToColumn, a, card, a, priority, steps);
        }
    }
    for (int i = 0; i < position.talon.size; ++i) {
        const Card card = position.talon.cards[Index(i)];
        if (FoundationTakes(position, card))
            steps.Add(talonFirst_ ? kHome : kTalonHome, {MoveKind::WasteToFoundation, Index(i), 0, card});
        // On a column the card is only of use to a card that goes on it.
        if (Has(places.taken, card) && SomethingFits(availableOrHome, card))
            AddTargets(places, MoveKind::WasteToColumn, i, card, -1, talonFirst_ ? kTurnUp : kTalonToColumn,
                       steps);
    }
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = FoundationRank(position, suit);
        if (rank == 0) continue;
        const Card card = MakeCard(suit, rank);
        if (previous && previous->card == card) continue;  // it has just gone up
        if (!UsefulDown(available, card)) continue;
        AddTargets(places, MoveKind::FoundationToColumn, suit, card, -1, kFoundationDown, steps);
    }
    steps.Write(frame.steps);
    frame.next = 0;
    if (previous && Feeds(*previous)) KeepFeeding(position, *previous, frame.steps);
}

// Whether the foundation's card coming down could lead to one coming onto the card the move put down:
// after a foundation's card any other, after a talon card one above a card that fits on it.
bool Search::LeadsOnto(const Move& previous, Card card) {
    if (previous.kind == MoveKind::FoundationToColumn) return true;
    return IsRed(card) != IsRed(previous.card) && RankOf(card) >= RankOf(previous.card);
}

// A talon card put onto a column only to take another, or a foundation's card brought down, is followed
// at once by a step onto it or by a foundation's card coming down that leads to one: every talon card
// can be played at any time, and a foundation's card is needed down by nothing but a card onto it and
// the card below it coming down, so a line that waits in between can play it just before its use (or
// before the foundation's cards that lead to it come down).
void Search::KeepFeeding(const Position& position, const Move& previous, MoveList& steps) {
    const Column& target = position.columns[previous.to];
    if (target.Empty() || target.Top() != previous.card) {
        steps.Clear();
        return;
    }
    steps.KeepOnly([&](const Move& step) {
        return (step.to == previous.to &&
                (step.kind == MoveKind::ColumnToColumn || step.kind == MoveKind::WasteToColumn ||
                 step.kind == MoveKind::FoundationToColumn)) ||
               (step.kind == MoveKind::FoundationToColumn && LeadsOnto(previous, step.card));
    });
}

bool Search::OutOfLimits() {
    if (visited_.size() >= limits_.states) return true;
    if (visited_.size() % kCheckEvery != 0) return false;
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        cancelled_ = true;
        return true;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    return elapsed.count() >= limits_.seconds;
}

std::vector<Move> Search::LineTo(const Move& last) const {
    std::vector<Move> line;
    Position position = root_;
    PlaySafeMoves(position, &line);
    for (std::size_t i = 1; i < depth_; ++i) PlayStep(position, frames_[i].via, &line);
    PlayStep(position, last, &line);
    return line;
}

// The children are played and keyed as soon as the steps are known, and their slots in the table
// fetched ahead, so that the slot's cache miss overlaps the work on the siblings.
void Search::PlayChildren(Frame& frame) {
    frame.firstChild = children_.size();
    for (std::size_t i = 0; i < frame.steps.size(); ++i) {
        children_.push_back(frame.position);
        frame.keys[i] = frame.key;
        PlayStep(children_.back(), frame.steps[i], nullptr, &frame.keys[i]);
        visited_.Prefetch(frame.keys[i]);
    }
}

Result Search::Run() {
    start_ = std::chrono::steady_clock::now();
    Result result;
    auto finish = [&](Verdict verdict) {
        result.verdict = verdict;
        result.states = visited_.size();
        result.cancelled = cancelled_;
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        result.bytes =
            visited_.Bytes() + frames_.capacity() * sizeof(Frame) + children_.capacity() * sizeof(Position);
        return result;
    };

    if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        cancelled_ = true;
        return finish(Verdict::Undecided);
    }
    // Frames are kept when the search backs up, so that going deeper again constructs nothing.
    visited_.LimitTo(limits_.states);
    frames_.resize(1);
    children_.clear();
    depth_ = 1;
    frames_[0].position = root_;
    PlaySafeMoves(frames_[0].position, nullptr);
    if (frames_[0].position.Won()) {
        PlaySafeMoves(root_, &result.line);
        return finish(Verdict::Winnable);
    }
    frames_[0].key = CanonicalHash(frames_[0].position);
    visited_.Insert(frames_[0].key);
    if (HasBuriedCard(frames_[0].position)) return finish(Verdict::NotWinnable);
    GenerateSteps(frames_[0].position, nullptr, frames_[0]);
    PlayChildren(frames_[0]);

    while (depth_ > 0) {
        Frame& frame = frames_[depth_ - 1];
        if (frame.next == frame.steps.size()) {
            children_.resize(frame.firstChild);
            --depth_;
            continue;
        }
        const std::size_t index = frame.next++;
        const Move step = frame.steps[index];
        const std::uint64_t key = frame.keys[index];
        if (!visited_.Insert(key)) continue;
        // A card put down for another to follow at once leads nowhere when none can follow, as in a
        // third of the positions a search keeps: their steps are known before the costlier look for
        // buried cards.
        const bool feeds = Feeds(step);
        if (depth_ == frames_.size()) frames_.emplace_back();
        const Frame& parent = frames_[depth_ - 1];
        Frame& next = frames_[depth_];
        next.position = children_[parent.firstChild + index];
        if (feeds) {
            GenerateSteps(next.position, &step, next);
            if (next.steps.empty()) continue;
        }
        if (HasBuriedCard(next.position)) continue;
        if (next.position.Won()) {
            result.line = LineTo(step);
            return finish(Verdict::Winnable);
        }
        if (OutOfLimits()) return finish(Verdict::Undecided);
        next.via = step;
        next.key = key;
        ++depth_;
        if (!feeds) GenerateSteps(next.position, &step, next);
        PlayChildren(next);
    }
    return finish(Verdict::NotWinnable);
}

}  // namespace solver
