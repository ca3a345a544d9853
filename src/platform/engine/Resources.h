#pragma once
// Loaded assets by resource path: pictures, sprites and sprite sheets, sound clips. Everything added
// stays at a fixed address for the whole run, so pointers to it never dangle.

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Image.h"
#include "platform/render/LazyImage.h"
#include "platform/render/Sprite.h"

namespace engine {

class Resources {
public:
    // Ready-made pixels, kept for the whole run.
    const LazyImage* AddImage(Image image);
    // A sheet is an ordered list of sprites under one path; adding again replaces the list.
    void AddSheet(const std::string& path, std::vector<Sprite> sprites);
    const Sprite* AddSprite(const std::string& path, Sprite sprite);
    const AudioClip* AddClip(const std::string& path, AudioClip clip);

    // Every sprite of the sheet at path, in order (empty when there is none).
    std::vector<const Sprite*> LoadAll(std::string_view path) const;
    const Sprite* LoadSprite(std::string_view path) const;
    const AudioClip* LoadClip(std::string_view path) const;

private:
    std::deque<LazyImage> images_;
    std::deque<Sprite> sprites_;
    std::deque<AudioClip> clips_;
    std::map<std::string, std::vector<const Sprite*>, std::less<>> sheets_;
    std::map<std::string, const Sprite*, std::less<>> namedSprites_;
    std::map<std::string, const AudioClip*, std::less<>> namedClips_;
};

}  // namespace engine
