/*
 * Lists the pictures that active objects show and that are not yet in memory, then draws them in
 * order on one background thread. The list is finished before the thread starts and does not
 * change afterwards, so it needs no lock.
 */
#include "platform/shared/PictureWarmUp.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/render/LazyImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace engine {

namespace {
template <class Shows>
void Note(const Shows* component, std::vector<const LazyImage*>& pictures) {
    if (!component || !component->enabled || !component->sprite || !component->sprite->image) return;
    const LazyImage* picture = component->sprite->image;
    // A picture shared by several components is listed once.
    if (!picture->InMemory() && std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
        pictures.push_back(picture);
}
}  // namespace

PictureWarmUp::PictureWarmUp(const Scene& scene) {
    scene.ForEachObject([&](const GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        Note(object.GetComponent<SpriteRenderer>(), pictures_);
        Note(object.GetComponent<UiImage>(), pictures_);
    });
    if (pictures_.empty()) return;
    thread_ = std::thread([this] {
        for (const LazyImage* picture : pictures_) {
            // An exception that left the thread's function would end the program.
            try {
                picture->Pixels();
            } catch (...) {
                // Left undrawn: the frame that needs it draws it and reports what goes wrong.
            }
        }
    });
}

void PictureWarmUp::Wait() {
    // After a join the thread is no longer joinable, so the destructor may call this again, also
    // when no thread was started.
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
