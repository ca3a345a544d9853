/*
 * Runs the frame loop and switches scenes. A scene change asked for during a frame waits until
 * that frame has ended; outside a frame it is carried out at once. At most one scene is kept aside
 * while another runs over it, and its time scale, time since load and shortcut target are saved so
 * that it can go on where it stopped. The last functions tell a caller whether another frame is
 * needed now and how long it may wait otherwise.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/SafeCall.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
// Runs inside the constructor's initialiser list, so the log, the file writer and the options must
// be declared before prefs_. The sink is set first, so that messages logged while the preferences
// are made reach it.
std::unique_ptr<Prefs> LoadPrefs(Log& log, FileWriter& files, const EngineOptions& options) {
    if (options.logSink) log.SetSink(options.logSink);
    return std::make_unique<Prefs>(
        log, files, options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "prefs.json");
}
}  // namespace

// The engine begins with an empty scene of index -1, so scene_ is usable before the first load.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      prefs_(LoadPrefs(log_, files_, options_)),
      random_(options_.seed),
      routines_(log_),
      delayedCalls_(log_),
      scene_(std::make_unique<Scene>(*this, -1)) {
    scene_->FinishBuild();
}

Engine::~Engine() {
    // Components may still reach the engine while they are destroyed.
    scene_->DestroyAll();
    if (aside_) aside_->DestroyAll();
}

void Engine::AddScene(SceneBuilder builder) { builders_.push_back(std::move(builder)); }

void Engine::LoadScene(int buildIndex) {
    if (!InBuild(buildIndex)) return;
    RequestLoad(buildIndex, LoadKind::Replace);
}

bool Engine::InBuild(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < SceneCount()) return true;
    log_.Error("Scene " + std::to_string(buildIndex) + " is not in the build");
    return false;
}

void Engine::OpenSceneOver(int buildIndex) {
    if (InBuild(buildIndex)) RequestLoad(buildIndex, LoadKind::Over);
}

void Engine::ReturnToSceneAside() {
    if (aside_) RequestLoad(aside_->buildIndex(), LoadKind::Back);
}

// There is room for one request only: a second one in the same frame replaces the first.
void Engine::RequestLoad(int buildIndex, LoadKind kind) {
    pendingScene_ = buildIndex;
    pendingKind_ = kind;
    wakeUp_.Raise();
    if (!inFrame_) ApplySceneLoad();
}

void Engine::ApplySceneLoad() {
    if (!pendingScene_) return;
    int index = *pendingScene_;
    pendingScene_.reset();
    if (pendingKind_ == LoadKind::Back && aside_) {
        BringBackSceneAside();
        return;
    }
    const bool over = pendingKind_ == LoadKind::Over;
    // Kept objects leave the old scene before it is destroyed or frozen, and so live on in the new
    // one.
    auto kept = scene_->TakeKeptObjects();
    std::unique_ptr<Scene> previous = std::exchange(scene_, std::make_unique<Scene>(*this, index));
    scene_->AdoptKeptObjects(std::move(kept));
    // A scene already aside is destroyed by either kind of load, also when another scene is opened
    // over the current one.
    if (aside_) aside_->DestroyAll();
    aside_.reset();
    if (over) {
        aside_ = std::move(previous);
        SetSceneAside();
    } else {
        previous->DestroyAll();
    }
    // Comes after SetSceneAside, which still needs the old scene's time since load.
    time_.LevelLoaded();
    builders_[static_cast<std::size_t>(index)](*scene_);
    scene_->FinishBuild();
}

void Engine::SetFocus(bool focused) {
    scene_->SendApplicationFocus(focused);
    // An app in the background may be ended without notice, so waiting writes go out now.
    if (!focused) files_.Flush();
}

void Engine::SetSceneAside() {
    asideSinceLoad_ = time_.timeSinceLevelLoadPrecise();
    asideLeftAt_ = time_.timePrecise();
    asideTimeScale_ = time_.timeScale;
    // The scene on top runs at normal speed even if the one below was paused with a scale of 0.
    time_.timeScale = 1;
    keyboard_.ClearFocus();
    asideShortcuts_ = keyboard_.TakeShortcutTarget();
    routines_.Freeze(*aside_);
    delayedCalls_.Freeze(*aside_);
    tween_.Freeze(*aside_, true);
}

void Engine::BringBackSceneAside() {
    auto kept = scene_->TakeKeptObjects();
    keyboard_.ClearFocus();
    keyboard_.TakeShortcutTarget();
    scene_->DestroyAll();
    scene_ = std::move(aside_);
    scene_->AdoptKeptObjects(std::move(kept));
    // A scene left at game time 100 and brought back at 130 was away for 30 seconds. Routines and
    // delayed calls wait for points on the game clock, so they are told this; tweens advance by
    // frame time and need only be unfrozen.
    const double away = time_.timePrecise() - asideLeftAt_;
    routines_.Thaw(*scene_, away);
    delayedCalls_.Thaw(*scene_, away);
    tween_.Freeze(*scene_, false);
    time_.LevelResumed(asideSinceLoad_);
    time_.timeScale = asideTimeScale_;
    // The target is held by a checked handle and is set again only if the component still lives.
    if (Component* shortcuts = asideShortcuts_.Get()) keyboard_.SetShortcutTarget(*shortcuts);
    asideShortcuts_ = nullptr;
    scene_->SendSceneReturned();
}

Camera* Engine::mainCamera() const {
    GameObject* object = scene_->FindWithTag("MainCamera");
    return object ? object->GetComponent<Camera>() : nullptr;
}

void Engine::Frame(double unscaledSeconds) {
    inFrame_ = true;
    wakeUp_.FrameBegins();
    int fixedSteps = time_.BeginFrame(unscaledSeconds);
    pointer_.BeginFrame();
    // Starts run twice in a frame: here before the fixed steps, and again after input, so that
    // components added by either have started before their first update.
    scene_->RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        time_.BeginFixedStep();
        scene_->RunFixedUpdates();
    }
    DispatchPointer();
    keyboard_.Dispatch(log_);
    scene_->RunStarts();
    scene_->RunUpdates();
    for (auto& hook : frameHooks_) hook();
    routines_.Step(time_.timePrecise(), time_.frameCount());
    delayedCalls_.Step(time_.timePrecise());
    tween_.Step(time_.deltaTime());
    scene_->FlushDestroys();
    scene_->RunLateUpdates();
    if (renderer_) renderer_->Render(*this);
    // Cleared before the load, so that a request made while the new scene is built is applied at
    // once and not left for the next frame.
    inFrame_ = false;
    ApplySceneLoad();
}

// Hooks are asked in order and the first hit wins, so an earlier hook covers the later ones.
GameObject* Engine::HitTest(Vec2 screenPoint) const {
    for (HitTestHook test : hitTests_)
        if (test)
            if (GameObject* hit = test(*this, screenPoint)) return hit;
    return nullptr;
}

namespace {
template <class Handler>
void SendToComponents(GameObject& object, Log& log, Handler&& handler) {
    Ref<GameObject> alive(object);
    // Index loop: a handler may add components to its own object, or destroy it.
    for (std::size_t i = 0; alive && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->enabled) SafeCall(log, "pointer handler", [&] { handler(*c); });
    }
}
}  // namespace

void Engine::PointerDown(Vec2 position) {
    GameObject* target = HitTest(position);
    // Stored even when nothing was hit, so that later moves do not go to the object of an earlier
    // press. The keyboard also hears of presses on empty space.
    pressed_ = target;
    keyboard_.PointerPressed(target);
    if (!target) return;
    PointerEvent event{position, position, {0, 0}};
    SendToComponents(*target, log_, [&](Component& c) { c.OnPointerDown(event); });
}

// Moves and releases go to the object that took the press, wherever the pointer is now. A second
// press while the button is held reaches no handler.
void Engine::DispatchPointer() {
    auto& queue = pointer_.queue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // Copied and reached by index, because a handler that queues an event could move the
        // queue's storage.
        Pointer::Event e = queue[i];
        // Position and button state are read before the event is applied: a move from (10, 10) to
        // (14, 9) gives a drag step of (4, -1).
        Vec2 before = pointer_.position();
        bool wasHeld = pointer_.GetButton();
        pointer_.Apply(e);
        if (e.kind == Pointer::Kind::Press && !wasHeld) {
            PointerDown(e.position);
            continue;
        }
        if (!wasHeld) continue;
        GameObject* target = pressed_.Get();
        if (!target || target->Destroying()) continue;
        PointerEvent event{e.position, pointer_.pressPosition(), e.position - before};
        if (e.kind == Pointer::Kind::Move)
            SendToComponents(*target, log_, [&](Component& c) { c.OnDrag(event); });
        else if (e.kind == Pointer::Kind::Release)
            SendToComponents(*target, log_, [&](Component& c) { c.OnPointerUp(event); });
    }
    queue.clear();
}

// True while something is running, queued or already due, on the game clock or the unscaled one.
bool Engine::Animating() const {
    return tween_.Count() > 0 || pointer_.GetButton() || pointer_.HasQueuedEvents() ||
           keyboard_.HasQueuedEvents() || NextDueTime() <= time_.timePrecise() ||
           NextUnscaledDue() <= time_.unscaledTime() || wakeUp_.Pending();
}

double Engine::NextDueTime() const {
    return std::min(routines_.NextDue(time_.timePrecise()), delayedCalls_.NextDue());
}

double Engine::NextUnscaledDue() const {
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto& due : dueTimes_) earliest = std::min(earliest, due());
    return earliest;
}

double Engine::SecondsToNextDue() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    const double due = NextDueTime();
    // Game time is turned into real time: a call due in 2 game seconds at scale 0.5 is 4 real
    // seconds away. At scale 0 it never comes due, and only the unscaled due times count.
    const double scaled = due == never || time_.timeScale <= 0
                              ? never
                              : std::max(0.0, due - time_.timePrecise()) / time_.timeScale;
    return std::min(scaled, std::max(0.0, NextUnscaledDue() - time_.unscaledTime()));
}

}  // namespace engine
