#pragma once
// Loaded assets by resource path: pictures, sprites and sprite sheets, sound clips. Everything added
// stays at a fixed address for the whole run, so pointers to it never dangle.
//
// The engine holds the store and knows nothing of what it stores: the types are the render and audio
// basics', declared here only (include platform/render/Sprite.h and the like to use them).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip;
struct Image;
class LazyImage;
struct Sprite;

class Resources {
  public:
    Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources();

    // Ready-made pixels, kept for the whole run.
    const LazyImage* AddImage(Image image);
    // A sheet is an ordered list of sprites under one path; adding again replaces the list.
    void AddSheet(const std::string& path, std::vector<Sprite> sprites);
    const Sprite* AddSprite(const std::string& path, Sprite sprite);
    const AudioClip* AddClip(const std::string& path, AudioClip clip);
    // Makes the samples of every clip that is still to make (AudioClip::make), for a backend that has
    // time to spare before they are played.
    void MakeClips() const;

    // Every sprite of the sheet at path, in order (empty when there is none).
    std::vector<const Sprite*> LoadAll(std::string_view path) const;
    const Sprite* LoadSprite(std::string_view path) const;
    const AudioClip* LoadClip(std::string_view path) const;

  private:
    struct Store;
    std::unique_ptr<Store> store_;
};

}  // namespace engine
