#pragma once
// The page's copies of the pictures at the sizes they are drawn at: drawn straight at that size where the
// picture can be, else resampled (the same area average as the window's, so cards look alike in both);
// one that grows is stretched by the page, bilinear as the window grows it. A picture keeps the sizes the
// last pass drew plus a few spare ones; once a pass has made what it needs, the pictures it drew from let go
// of their pixels. A picture that is destroyed (a downloaded one) has its copies dropped at the end of the
// next pass.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class LazyImage;
class Log;

class WebImages {
  public:
    static constexpr std::size_t kSpareSizes = 2;

    explicit WebImages(Log& log) : log_(log) {}
    WebImages(const WebImages&) = delete;
    WebImages& operator=(const WebImages&) = delete;
    ~WebImages();

    void BeginPass() { ++pass_; }
    // The page's id of the picture at width x height, or 0 for an empty or malformed picture (logged once).
    int Get(const LazyImage& image, int width, int height);
    void DropUnused();

  private:
    struct Sized {
        int width = 0, height = 0, id = 0;
        std::uint64_t lastUse = 0;
    };
    struct Slot {
        bool valid = false;
        std::vector<Sized> sizes;
        std::weak_ptr<const void> alive;
    };
    static void DropSlot(const Slot& slot);
    // The page's copy of the picture at width x height.
    static int Make(const LazyImage& image, int width, int height);

    Log& log_;
    std::unordered_map<const LazyImage*, Slot> slots_;
    std::vector<const LazyImage*> used_;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
