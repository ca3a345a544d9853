#pragma once
// A headless engine that loads the real game scene (scene 1; scene 0 is left empty), stepped by hand at
// 60 frames a second, with the sounds it plays recorded by name. With a data directory its preferences
// are kept there (through `writeFile` when a test stands in for the disk).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "play/UserInput.h"
#include "scenes/GameScene.h"
#include "table/Solitaire.h"

namespace test_support {

class GameSceneEngine {
  public:
    explicit GameSceneEngine(std::optional<std::uint64_t> seed = 12345, GameOptions options = {},
                             std::filesystem::path dataDir = {}, engine::FileWriter::WriteFile writeFile = {})
        : engine_(engine::EngineOptions{std::move(dataDir), seed, {}, std::move(writeFile)}) {
        engine_.SetAudio(&sounds);
        engine_.screen().SetSize(static_cast<int>(GameScene::kReferenceScreen.x),
                                 static_cast<int>(GameScene::kReferenceScreen.y));
        engine_.AddScene([](engine::Scene&) {});
        engine_.AddScene(GameScene::Builder(options));
        engine_.LoadScene(GameScene::kBuildIndex);
    }
    GameSceneEngine(const GameSceneEngine&) = delete;
    GameSceneEngine& operator=(const GameSceneEngine&) = delete;
    ~GameSceneEngine() { engine_.SetAudio(nullptr); }

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.scene(); }
    Solitaire& table() { return *scene().FindObjectOfType<Solitaire>(); }
    UserInput& input() { return *scene().FindObjectOfType<UserInput>(); }
    UIButtons& menu() { return *scene().FindObjectOfType<UIButtons>(); }
    // Also a control of the menu's "More" list while the list is closed.
    engine::GameObject& object(const std::string& name) { return *scene().FindIncludingInactive(name); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Frame(1.0 / 60.0);
    }
    // The first frame starts the scene: the table shuffles and starts its deal.
    void Start() { Frames(1); }
    // Start, then run until the deal's 28 cards are all on the table (well past 1.4 s).
    void StartAndDeal() { Frames(1 + 28 * 3 + 2); }
    int CardObjects() { return static_cast<int>(scene().FindGameObjectsWithTag("Card").size()); }

    engine::HeadlessAudio sounds;

  private:
    engine::Engine engine_;
};

}  // namespace test_support
