/*
 * Owns the loaded images, sprites and clips and finds sprites and clips by path. The Add methods
 * move an item into a deque and hand out or record a pointer to it; the Load methods look that
 * pointer up. The pointers are good for as long as the store exists, as nothing here removes an
 * item.
 */
#include "platform/engine/Resources.h"

#include <deque>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/render/Image.h"
#include "platform/render/LazyImage.h"
#include "platform/render/Sprite.h"

namespace engine {

struct Resources::Store {
    // Deques, because adding at the end leaves the existing elements where they are; a vector
    // would move them as it grows and break the pointers held by the maps and by callers.
    std::deque<LazyImage> images;
    std::deque<Sprite> sprites;
    std::deque<AudioClip> clips;
    std::map<std::string, std::vector<const Sprite*>, std::less<>> sheets;
    std::map<std::string, const Sprite*, std::less<>> namedSprites;
    std::map<std::string, const AudioClip*, std::less<>> namedClips;
};

Resources::Resources() : store_(std::make_unique<Store>()) {}
// Defined here, where Store is a complete type and can be destroyed.
Resources::~Resources() = default;

const LazyImage* Resources::AddImage(Image image) { return &store_->images.emplace_back(std::move(image)); }

void Resources::AddSheet(const std::string& path, std::vector<Sprite> sprites) {
    std::vector<const Sprite*> sheet;
    for (Sprite& s : sprites) {
        store_->sprites.push_back(std::move(s));
        sheet.push_back(&store_->sprites.back());
    }
    // The sheet keeps the order of the given sprites. Adding a path again replaces the list, while
    // the earlier sprites stay stored and pointers to them remain good.
    store_->sheets[path] = std::move(sheet);
}

const Sprite* Resources::AddSprite(const std::string& path, Sprite sprite) {
    store_->sprites.push_back(std::move(sprite));
    return store_->namedSprites[path] = &store_->sprites.back();
}

const AudioClip* Resources::AddClip(const std::string& path, AudioClip clip) {
    store_->clips.push_back(std::move(clip));
    return store_->namedClips[path] = &store_->clips.back();
}

void Resources::MakeClips() const {
    // The results are dropped; the calls are made for what Samples does inside the clip.
    for (const AudioClip& clip : store_->clips) clip.Samples();
}

// The caller gets its own list of pointers to the stored sprites; an unknown path gives an empty
// list, where the two lookups below give null.
std::vector<const Sprite*> Resources::LoadAll(std::string_view path) const {
    auto it = store_->sheets.find(path);
    return it == store_->sheets.end() ? std::vector<const Sprite*>{} : it->second;
}

const Sprite* Resources::LoadSprite(std::string_view path) const {
    auto it = store_->namedSprites.find(path);
    return it == store_->namedSprites.end() ? nullptr : it->second;
}

const AudioClip* Resources::LoadClip(std::string_view path) const {
    auto it = store_->namedClips.find(path);
    return it == store_->namedClips.end() ? nullptr : it->second;
}

}  // namespace engine
