/*
 * Caches the drawn pixels behind a mutex and hands out shared ownership, so dropping the cache
 * leaves earlier callers' pixels alive.
 */
#include "platform/render/LazyImage.h"

namespace engine {

LazyImage::LazyImage(Image pixels)
    : width_(pixels.width),
      height_(pixels.height),
      pixels_(std::make_shared<const Image>(std::move(pixels))) {}

std::shared_ptr<const Image> LazyImage::Pixels() const {
    std::lock_guard lock(mutex_);
    // Drawing under the lock makes simultaneous callers share one result; draw_ must not call back
    // into this picture's locking methods.
    if (!pixels_) pixels_ = std::make_shared<const Image>(draw_());
    return pixels_;
}

std::optional<Image> LazyImage::PixelsAt(int width, int height) const {
    if (!drawAt_) return std::nullopt;
    return drawAt_(width, height);
}

void LazyImage::Release() const {
    std::lock_guard lock(mutex_);
    if (draw_) pixels_.reset();
}

bool LazyImage::InMemory() const {
    std::lock_guard lock(mutex_);
    return pixels_ != nullptr;
}

}  // namespace engine
