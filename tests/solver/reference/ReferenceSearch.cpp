#include "solver/reference/ReferenceSearch.h"

#include <chrono>

#include "solver/Rules.h"
#include "solver/reference/FullKey.h"
#include "solver/reference/KeySet.h"

namespace reference {

namespace {
using solver::MoveKind;
using solver::Position;

// A step, and the key of the position it leads to.
struct KeyedStep {
    Step step;
    Key key;
};

struct Frame {
    Position position;
    Step via;
    // The frame's steps in the shared list: [first, end), the next to try at `next`.
    std::size_t first = 0;
    std::size_t next = 0;
    std::size_t end = 0;
};

bool FromTalon(MoveKind kind) {
    return kind == MoveKind::WasteToFoundation || kind == MoveKind::WasteToColumn;
}
bool OfColumnsOrFoundations(MoveKind kind) {
    return kind != MoveKind::Draw && kind != MoveKind::Restack && !FromTalon(kind);
}

// The steps as the model's moves: the draws and the turn of the waste that bring each talon card up.
// Lists the position's steps with their keys, and starts fetching their slots of the visited set, so
// that the cache misses overlap.
void Expand(const Position& position, const FullKey& keys, const KeySet& visited, std::vector<Step>& scratch,
            std::vector<KeyedStep>& steps) {
    scratch.clear();
    AddSteps(position, scratch);
    for (const Step& step : scratch) {
        Position child = position;
        Play(child, step);
        steps.push_back({step, keys.Of(child)});
        visited.Prefetch(steps.back().key);
    }
}

std::vector<solver::Move> LineOf(const Position& root, const std::vector<Frame>& path, const Step& last) {
    std::vector<solver::Move> line;
    Position position = root;
    auto play = [&](const solver::Move& move) {
        line.push_back(move);
        solver::Apply(position, move);
    };
    auto playStep = [&](const Step& step) {
        if (step.talonIndex >= 0) {
            const int wanted = step.talonIndex + 1;
            if (position.talon.drawn > wanted) {
                while (!position.talon.StockEmpty()) play({MoveKind::Draw, 0, 0, 0});
                play({MoveKind::Restack, 0, 0, 0});
            }
            while (position.talon.drawn < wanted) play({MoveKind::Draw, 0, 0, 0});
        }
        play(step.move);
    };
    for (std::size_t i = 1; i < path.size(); ++i) playStep(path[i].via);
    playStep(last);
    return line;
}
}  // namespace

// The waste top's moves of LegalMoves for each draw position, found by the same rules without listing
// the other moves again for each.
void AddSteps(const Position& position, std::vector<Step>& steps) {
    solver::MoveList moves;
    solver::LegalMoves(position, moves);
    for (const solver::Move& move : moves)
        if (OfColumnsOrFoundations(move.kind)) steps.push_back({move, -1});
    for (int i = 0; i < position.talon.size; ++i) {
        const solver::Card card = position.talon.cards[static_cast<std::size_t>(i)];
        if (solver::FoundationTakes(position, card))
            steps.push_back({{MoveKind::WasteToFoundation, 0, 0, card}, i});
        for (int to = 0; to < solver::kColumns; ++to)
            if (solver::TakesCard(position.columns[static_cast<std::size_t>(to)], card))
                steps.push_back({{MoveKind::WasteToColumn, 0, static_cast<std::uint8_t>(to), card}, i});
    }
}

void Play(Position& position, const Step& step) {
    if (step.talonIndex >= 0) position.talon.drawn = static_cast<std::uint8_t>(step.talonIndex + 1);
    solver::Apply(position, step.move);
}

Outcome Explore(const Position& root, std::uint64_t cap) {
    const auto start = std::chrono::steady_clock::now();
    const FullKey keys(root);
    KeySet visited;
    std::vector<Frame> path;
    std::vector<KeyedStep> steps;
    std::vector<Step> scratch;
    Outcome outcome;
    auto finish = [&](solver::Verdict verdict) {
        outcome.verdict = verdict;
        outcome.positions = visited.size();
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        outcome.bytes =
            visited.Bytes() + path.capacity() * sizeof(Frame) + steps.capacity() * sizeof(KeyedStep);
        return outcome;
    };

    visited.Insert(keys.Of(root));
    if (root.Won()) return finish(solver::Verdict::Winnable);
    path.push_back({root, {}, 0, 0, 0});
    Expand(root, keys, visited, scratch, steps);
    path.back().end = steps.size();
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.end) {
            steps.resize(frame.first);
            path.pop_back();
            continue;
        }
        const KeyedStep keyed = steps[frame.next++];
        if (!visited.Insert(keyed.key)) continue;
        Position child = frame.position;
        Play(child, keyed.step);
        if (child.Won()) {
            outcome.line = LineOf(root, path, keyed.step);
            return finish(solver::Verdict::Winnable);
        }
        if (visited.size() >= cap) return finish(solver::Verdict::Undecided);
        const std::size_t first = steps.size();
        Expand(child, keys, visited, scratch, steps);
        path.push_back({child, keyed.step, first, first, steps.size()});
    }
    return finish(solver::Verdict::NotWinnable);
}

}  // namespace reference
