#include "platform/engine/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/engine/SafeCall.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::unique_ptr<Prefs> LoadPrefs(Log& log, const EngineOptions& options) {
    if (options.logSink) log.SetSink(options.logSink);
    return std::make_unique<Prefs>(
        log, options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "prefs.json");
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      prefs_(LoadPrefs(log_, options_)),
      random_(options_.seed),
      routines_(log_),
      delayedCalls_(log_),
      scene_(std::make_unique<Scene>(*this, -1)) {
    scene_->FinishBuild();
}

Engine::~Engine() {
    // Components may still reach the engine while they are destroyed.
    scene_->DestroyAll();
}

void Engine::AddScene(SceneBuilder builder) { builders_.push_back(std::move(builder)); }

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        log_.Error("Scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    pendingScene_ = buildIndex;
    wakeUp_.Raise();
    if (!inFrame_) ApplySceneLoad();
}

void Engine::ApplySceneLoad() {
    if (!pendingScene_) return;
    int index = *pendingScene_;
    pendingScene_.reset();
    auto kept = scene_->TakeKeptObjects();
    scene_->DestroyAll();
    scene_ = std::make_unique<Scene>(*this, index);
    scene_->AdoptKeptObjects(std::move(kept));
    time_.LevelLoaded();
    builders_[static_cast<std::size_t>(index)](*scene_);
    scene_->FinishBuild();
}

void Engine::SetFocus(bool focused) { scene_->SendApplicationFocus(focused); }

Camera* Engine::mainCamera() const {
    GameObject* object = scene_->FindWithTag("MainCamera");
    return object ? object->GetComponent<Camera>() : nullptr;
}

void Engine::Frame(double unscaledSeconds) {
    inFrame_ = true;
    wakeUp_.FrameBegins();
    int fixedSteps = time_.BeginFrame(unscaledSeconds);
    pointer_.BeginFrame();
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
    inFrame_ = false;
    ApplySceneLoad();
}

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
    pressed_ = target;
    keyboard_.PointerPressed(target);
    if (!target) return;
    PointerEvent event{position, position, {0, 0}};
    SendToComponents(*target, log_, [&](Component& c) { c.OnPointerDown(event); });
}

void Engine::DispatchPointer() {
    auto& queue = pointer_.queue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Pointer::Event e = queue[i];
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
    const double scaled = due == never || time_.timeScale <= 0
                              ? never
                              : std::max(0.0, due - time_.timePrecise()) / time_.timeScale;
    return std::min(scaled, std::max(0.0, NextUnscaledDue() - time_.unscaledTime()));
}

}  // namespace engine
