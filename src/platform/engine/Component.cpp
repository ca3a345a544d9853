/*
 * Forwards a component's requests to the engine behind its owner's scene, so none of these calls
 * work until the component has an owner. Routines and delayed calls are registered under the
 * component itself, which lets them be stopped or cancelled for it alone.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
Log& Component::log() const { return engine().log(); }
Time& Component::time() const { return engine().time(); }

RoutineScheduler::Id Component::StartCoroutine(Routine routine) {
    Engine& e = engine();
    return e.routines().Start(*this, std::move(routine), e.time().timePrecise(), e.time().frameCount());
}

void Component::StopCoroutine(RoutineScheduler::Id id) { engine().routines().Stop(id); }
void Component::StopAllCoroutines() { engine().routines().StopAll(*this); }

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    Engine& e = engine();
    // The delay becomes a due time on the game clock: 1.5 seconds asked for at 12.0 is due at
    // 13.5.
    e.delayedCalls().Add(*this, std::move(name), e.time().timePrecise() + delaySeconds, std::move(call));
}

bool Component::IsInvoking(std::string_view name) const {
    return engine().delayedCalls().Pending(*this, name);
}
void Component::CancelInvoke(std::string_view name) { engine().delayedCalls().Cancel(*this, name); }

}  // namespace engine
