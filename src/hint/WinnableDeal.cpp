/*
 * When the preference is on, picks the seed of the next deal by solving deals one after another
 * from a random start until one is winnable or the time is up. Start hands the seed to the table
 * and the result to the hint or the log.
 */
#include "hint/WinnableDeal.h"

#include <chrono>
#include <string>

#include "dealcode/DealCode.h"
#include "dealcode/DealRequest.h"
#include "hint/HintKeeper.h"
#include "hint/TableReader.h"
#include "platform/engine/Engine.h"
#include "solver/Solver.h"
#include "table/Solitaire.h"

void WinnableDeal::Start() {
    if (engine().prefs().GetInt(kWinnableOnlyKey) == 0) return;
    Solitaire* table = scene().FindObjectOfType<Solitaire>();
    // Returns before a number is drawn, so a pending deal request leaves the random stream
    // untouched.
    if (!table || (table->dealRequest && table->dealRequest->Pending())) return;
    // The seed the table would have drawn itself, taken from the same stream.
    const Choice choice = FirstWinnable(Solitaire::DealSeedFrom(engine().random()), kSeconds);
    // Set even when the search failed: the choice then holds the seed it started from.
    table->chosenDealSeed = choice.seed;
    HintKeeper* hint = scene().FindObjectOfType<HintKeeper>();
    if (!choice.winnable) {
        const std::string message = "No winnable deal found within 2 s: this deal is dealt as usual";
        if (hint)
            hint->Say(message);
        else
            log().Info(message);
        return;
    }
    log().Info("Winnable deal " + DealCode::Encode(choice.seed) + " after " + std::to_string(choice.tried) +
               (choice.tried == 1 ? " deal tried" : " deals tried"));
    if (hint) hint->KnowVerdict(solver::Verdict::Winnable);
}

WinnableDeal::Choice WinnableDeal::FirstWinnable(std::uint64_t seed, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    Choice choice{seed, false, 0};
    // Seeds wrap around, so DealCode::kSeeds - 1 is followed by 0.
    for (std::uint64_t next = seed;; next = (next + 1) % DealCode::kSeeds) {
        solver::Limits limits;
        // Each deal may use all the time that is left, so one hard deal can use up the search.
        limits.seconds =
            seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (limits.seconds <= 0) return choice;
        ++choice.tried;
        const solver::Result result = solver::Solve(TableReader::FromDeal(Solitaire::NewDeal(next)), limits);
        // Lost and undecided deals are passed over alike.
        if (result.verdict == solver::Verdict::Winnable) return {next, true, choice.tried};
    }
}
