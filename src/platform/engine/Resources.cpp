#include "platform/engine/Resources.h"

namespace engine {

const LazyImage* Resources::AddImage(Image image) {
    return &images_.emplace_back(std::move(image));
}

void Resources::AddSheet(const std::string& path, std::vector<Sprite> sprites) {
    std::vector<const Sprite*> sheet;
    for (Sprite& s : sprites) {
        sprites_.push_back(std::move(s));
        sheet.push_back(&sprites_.back());
    }
    sheets_[path] = std::move(sheet);
}

const Sprite* Resources::AddSprite(const std::string& path, Sprite sprite) {
    sprites_.push_back(std::move(sprite));
    return namedSprites_[path] = &sprites_.back();
}

const AudioClip* Resources::AddClip(const std::string& path, AudioClip clip) {
    clips_.push_back(std::move(clip));
    return namedClips_[path] = &clips_.back();
}

std::vector<const Sprite*> Resources::LoadAll(std::string_view path) const {
    auto it = sheets_.find(path);
    return it == sheets_.end() ? std::vector<const Sprite*>{} : it->second;
}

const Sprite* Resources::LoadSprite(std::string_view path) const {
    auto it = namedSprites_.find(path);
    return it == namedSprites_.end() ? nullptr : it->second;
}

const AudioClip* Resources::LoadClip(std::string_view path) const {
    auto it = namedClips_.find(path);
    return it == namedClips_.end() ? nullptr : it->second;
}

}  // namespace engine
