#pragma once
// The engine instance: owns the current scene and everything the components reach through it (time,
// log, preferences, random numbers, resources, screen, pointer, keyboard, clipboard, tweens, routines,
// delayed calls), and runs the frame loop. There is no global engine: components reach it through their
// scene.
//
// One frame, in order: pending Starts → fixed steps → pointer events → keyboard events → Starts → Update →
// frame hooks (service continuations) → routines and delayed calls that are due → tweens → deferred destroys
// → LateUpdate → draw → a requested scene load (the one safe point for switching scenes).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Clipboard.h"
#include "platform/engine/FileWriter.h"
#include "platform/engine/Invoke.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WakeUp.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"

namespace services {
class Services;
}

namespace engine {

class AudioOutput;
class BoxCollider2D;
class Camera;
class Renderer;

struct EngineOptions {
    std::filesystem::path dataDir;      // empty: nothing is stored on disk
    std::optional<std::uint64_t> seed;  // empty: random numbers seeded from the clock
    Log::Sink logSink{};                // installed before anything is loaded, so it sees every line
    FileWriter::WriteFile writeFile{};  // how the writer replaces a file; empty: AtomicFile::Write
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Prefs& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    const Resources& resources() const { return resources_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Pointer& pointer() { return pointer_; }
    const Pointer& pointer() const { return pointer_; }
    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const { return keyboard_; }
    // The backend's clipboard (null: none, a clipboard that keeps nothing).
    Clipboard& clipboard() const { return *clipboard_; }
    void SetClipboard(Clipboard* clipboard) { clipboard_ = clipboard ? clipboard : &noClipboard_; }
    Tween& tween() { return tween_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }
    // Writes the game's files (the saved game, the preferences, the statistics) off the frame; it outlives
    // the scenes, so a save made as one ends is still written.
    FileWriter& files() { return files_; }
    // Raised by whatever gives the next frame work while the window may sleep; see WakeUp.h.
    WakeUp& wakeUp() { return wakeUp_; }

    // The hosted services (or their embedded stand-ins) the app set up for this run; null in tests
    // that need none. Their results reach the main thread through a frame hook the app adds.
    services::Services* services() const { return services_; }
    void SetServices(services::Services* services) { services_ = services; }

    AudioOutput* audio() const { return audio_; }
    void SetAudio(AudioOutput* audio) { audio_ = audio; }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Scenes by build index, in the order added.
    void AddScene(SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(builders_.size()); }
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    // Loads at the end of the current frame (at once when called outside a frame), and wakes the loop
    // for the frame that runs the new scene's Starts and draws it.
    void LoadScene(int buildIndex);
    bool SceneLoadPending() const { return pendingScene_.has_value(); }
    // Loads a scene as LoadScene does, but keeps the current one aside as it is, frozen: its routines,
    // delayed calls and tweens wait, its time since load stands still, nothing of it is updated, hit or
    // drawn. Its time scale and shortcut target are kept with it; the new scene starts at time scale 1.
    // The kept objects go along with the new scene. One scene at most is aside: opening over a scene
    // that came over another one replaces it, and a LoadScene ends the one aside.
    void OpenSceneOver(int buildIndex);
    bool HasSceneAside() const { return aside_ != nullptr; }
    // At the end of the frame, ends the current scene and brings back the one aside as it left; the
    // time away counts in none of its clocks; then its components hear OnSceneReturned. Without a scene
    // aside, does nothing.
    void ReturnToSceneAside();
    void Quit() { quitRequested_ = true; }
    // The backend's word that the window (or the app) gained or lost the focus; the scene's components
    // hear it through OnApplicationFocus. A lost focus waits until the files handed over are on disk: a
    // phone may end an app in the background without a word.
    void SetFocus(bool focused);
    bool QuitRequested() const { return quitRequested_; }

    // The camera on the active object tagged "MainCamera", or null.
    Camera* mainCamera() const;

    // Runs one frame of the given real length in seconds.
    void Frame(double unscaledSeconds);
    // Work to run once per frame on the main thread, after Update (service continuations).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    // For a frame hook whose work falls due at known real times (the offline ads' answers): returns the
    // unscaled time (time().unscaledTime()) at which it is next due, infinity when nothing is. The
    // window's idle sleep ends then, whatever the time scale.
    void AddDueTime(std::function<double()> nextUnscaledDue) {
        dueTimes_.push_back(std::move(nextUnscaledDue));
    }

    // True while the next frame has work: a tween, a held pointer, pointer or keyboard events not yet
    // handled, a routine waiting for the next frame or on a condition, a timed wait, delayed call or due time
    // that is due, or a wake-up raised since the frame began. The window backend sleeps when this is false,
    // until SecondsToNextDue() at the latest.
    bool Animating() const;
    // The game time (time().timePrecise()) at which the earliest routine wait or delayed call falls
    // due; now while a routine waits for the next frame or on a condition; infinity when none is pending.
    double NextDueTime() const;
    // Real seconds from now until the earlier of NextDueTime() at the current time scale and the
    // earliest due time (AddDueTime); infinity when nothing is pending.
    double SecondsToNextDue() const;

    // How a press finds its object. The engine knows no hit boxes: the parts that have them register a
    // test when their first component comes alive (the user-interface canvas as Overlay, the 2D physics
    // as World). The tests run in this order; the first that finds an object wins.
    enum class HitOrder { Overlay, World };
    using HitTestHook = GameObject* (*)(const Engine& engine, Vec2 screenPoint);
    // Sets the test of this order (again: replaces it; null: none).
    void SetHitTest(HitOrder order, HitTestHook test) { hitTests_[static_cast<std::size_t>(order)] = test; }

    // The object a press at this screen point would reach: a user-interface element first, else the
    // nearest enabled hit box under the main camera.
    GameObject* HitTest(Vec2 screenPoint) const;

  private:
    void DispatchPointer();
    void PointerDown(Vec2 position);
    enum class LoadKind { Replace, Over, Back };
    bool InBuild(int buildIndex);
    void RequestLoad(int buildIndex, LoadKind kind);
    void ApplySceneLoad();
    void SetSceneAside();
    void BringBackSceneAside();
    // The earliest of the due times, in unscaled time; infinity when there are none.
    double NextUnscaledDue() const;

    EngineOptions options_;
    Log log_;
    FileWriter files_{log_, options_.writeFile};
    Time time_;
    std::unique_ptr<Prefs> prefs_;
    Random random_;
    Resources resources_;
    Screen screen_;
    Pointer pointer_;
    Keyboard keyboard_;
    NoClipboard noClipboard_;
    Clipboard* clipboard_ = &noClipboard_;
    Tween tween_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::array<HitTestHook, 2> hitTests_{};
    AudioOutput* audio_ = nullptr;
    services::Services* services_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::vector<SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pendingScene_;
    LoadKind pendingKind_ = LoadKind::Replace;
    // The scene kept aside, with what it had when it left.
    std::unique_ptr<Scene> aside_;
    double asideSinceLoad_ = 0, asideLeftAt_ = 0;
    float asideTimeScale_ = 1;
    Ref<Component> asideShortcuts_;
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<double()>> dueTimes_;
    WakeUp wakeUp_;
    Ref<GameObject> pressed_;  // the object the pointer went down on
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
