// One frame of the dealt table while a card is held and dragged: the drag component moves the card to
// the pointer, every card's display and the input check run. Reports allocations per frame, which must
// stay 0.

#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "app/VisiblePoint.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "play/KeyboardPlay.h"
#include "scenes/GameScene.h"
#include "table/Solitaire.h"

namespace {

// The game scene on a headless engine, dealt and settled.
class DealtTable {
  public:
    DealtTable() : engine_(engine::EngineOptions{{}, 7}) {
        engine_.AddScene([](engine::Scene&) {});
        engine_.AddScene(GameScene::Builder());
        engine_.screen().SetSize(1080, 1920);
        engine_.LoadScene(GameScene::kBuildIndex);
        for (int i = 0; i < 180; ++i) Frame();  // the deal is over and every tween has ended
    }
    void Frame() { engine_.Frame(1.0 / 60.0); }
    engine::Engine& engine() { return engine_; }

  private:
    engine::Engine engine_;
};

void DraggedCard(benchmark::State& state) {
    DealtTable game;
    engine::Engine& e = game.engine();
    const Solitaire& table = *e.scene().FindObjectOfType<Solitaire>();
    engine::GameObject& card = *table.bottomPos[6]->children().back();
    const engine::Vec2 from = VisiblePoint::Find(e, card).value_or(engine::Vec2{});
    e.pointer().Press(from);
    game.Frame();
    e.pointer().Move({from.x + 40, from.y});  // past the drag threshold: from now on the card follows
    game.Frame();

    engine::Vec2 at = from;
    float step = 0;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        step = step >= 200 ? 0 : step + 3;
        at = {from.x + 40 + step, from.y - step};
        e.pointer().Move(at);
        game.Frame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    const engine::Vec3 pointer = e.mainCamera()->ScreenToWorldPoint({at.x, at.y, 0});
    const engine::Vec3 held = card.WorldPosition();
    state.counters["follows"] =
        std::abs(held.x - pointer.x) < 1e-3f && std::abs(held.y - pointer.y) < 1e-3f ? 1 : 0;
    e.pointer().Release(at);
    game.Frame();
}
BENCHMARK(DraggedCard);

// One frame of the dealt table while a card is held by keys: the focus ring follows the pile it is to go
// on. Reports allocations per frame, which must stay 0.
void KeyHeldCard(benchmark::State& state) {
    DealtTable game;
    engine::Engine& e = game.engine();
    for (engine::Key key : {engine::Key::Down, engine::Key::Enter, engine::Key::Right}) {
        e.keyboard().PressKey(key);
        game.Frame();
    }
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) game.Frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    const KeyboardPlay& play = *e.scene().FindObjectOfType<KeyboardPlay>();
    state.counters["held"] = play.Holding() && play.RingShown() ? 1 : 0;
}
BENCHMARK(KeyHeldCard);

}  // namespace
