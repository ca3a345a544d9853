#pragma once
// A picture of a known size whose pixels are drawn by code when first asked for. A user that keeps a
// copy of its own (the window keeps textures at the sizes it draws) lets go of the pixels, and they
// are drawn again the next time they are asked for: the full-size pixels of every card need not stay
// in memory for the whole run. A picture made from ready pixels keeps them for good.
// Safe to use from several threads; the pixels handed out stay valid while their pointer is held.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/render/Image.h"

namespace engine {

class LazyImage {
  public:
    using Draw = std::function<Image()>;
    // The picture at another size, or nothing where it cannot be drawn at exactly that size.
    using DrawAt = std::function<std::optional<Image>(int width, int height)>;

    // `draw` must make a width x height picture, the same every time; `drawAt`, where given, the same
    // picture at the size asked.
    LazyImage(int width, int height, Draw draw, DrawAt drawAt = {})
        : width_(width), height_(height), draw_(std::move(draw)), drawAt_(std::move(drawAt)) {}
    explicit LazyImage(Image pixels);
    LazyImage(const LazyImage&) = delete;
    LazyImage& operator=(const LazyImage&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, drawn now unless they are in memory.
    std::shared_ptr<const Image> Pixels() const;
    // The picture drawn straight at width x height, kept by no one: nothing where it is drawn at its
    // own size only.
    std::optional<Image> PixelsAt(int width, int height) const;
    // Lets go of drawn pixels (those handed out stay valid while held); ready-made ones stay.
    void Release() const;
    bool InMemory() const;
    // Expires when this picture is destroyed: a user that keeps things by the picture's address (the
    // window's textures) tells a picture that has gone from a new one made at the same address.
    std::weak_ptr<const void> Lifetime() const { return alive_; }

  private:
    const int width_, height_;
    const Draw draw_;  // empty for ready-made pixels
    const DrawAt drawAt_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const Image> pixels_;
    const std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
