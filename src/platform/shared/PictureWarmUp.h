#pragma once
// Draws, on a thread of its own, the pictures that the scene's active sprites and user-interface images
// show, while the window's video system starts on the main thread (most of that time is spent waiting
// on the display server): the first frame then finds them drawn instead of drawing them in turn.
// The scene is read only while this is made, on the caller's thread.

#include <thread>
#include <vector>

namespace engine {

class LazyImage;
class Scene;

class PictureWarmUp {
  public:
    explicit PictureWarmUp(const Scene& scene);
    PictureWarmUp(const PictureWarmUp&) = delete;
    PictureWarmUp& operator=(const PictureWarmUp&) = delete;
    ~PictureWarmUp() { Wait(); }

    // Returns once every picture is drawn.
    void Wait();
    std::size_t PictureCount() const { return pictures_.size(); }

  private:
    std::vector<const LazyImage*> pictures_;
    std::thread thread_;
};

}  // namespace engine
