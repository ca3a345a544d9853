/*
 * Keeps downloaded pictures as sprites within a byte budget, for as long as some image shows them.
 * Show first lets go of pictures no longer shown, then reuses a match or adds a new entry, and
 * notes which image shows it and what that image showed before.
 */
#include "leaderboard/LeaderboardPictures.h"

#include <algorithm>

namespace {

bool SamePixels(const engine::LazyImage& image, const services::Picture& picture) {
    if (image.width() != picture.width || image.height() != picture.height) return false;
    return image.Pixels()->rgba == picture.rgba;
}

}  // namespace

// The sprites die with this object while the images may live on, so an image still showing one
// gets its earlier sprite back. One that has since been given another sprite is left alone.
LeaderboardPictures::~LeaderboardPictures() {
    for (Kept& kept : pictures_)
        for (Shown& shown : kept.shownBy)
            if (engine::UiImage* image = shown.image.Get(); image && image->sprite == kept.sprite.get())
                image->sprite = shown.before;
}

bool LeaderboardPictures::Show(const std::string& url, const services::Picture& picture,
                               engine::UiImage& image) {
    // Has to come before Find, whose result it could destroy, and before the budget check, so that
    // unshown pictures do not count.
    ReleaseUnshown();
    Kept* kept = Find(url, picture);
    if (!kept) {
        // Only a new picture is charged. One that fills the budget exactly still fits; on refusal
        // the image keeps its sprite.
        if (Bytes() + picture.rgba.size() > kBudgetBytes) return false;
        kept = &Add(url, picture);
    }
    kept->shownBy.push_back({engine::Ref<engine::UiImage>(&image), image.sprite});
    image.sprite = kept->sprite.get();
    return true;
}

void LeaderboardPictures::ReleaseUnshown() {
    for (Kept& kept : pictures_) {
        auto gone = [&](const Shown& shown) {
            const engine::UiImage* image = shown.image.Get();
            return !image || image->sprite != kept.sprite.get();
        };
        kept.shownBy.erase(std::remove_if(kept.shownBy.begin(), kept.shownBy.end(), gone),
                           kept.shownBy.end());
    }
    pictures_.remove_if([](const Kept& kept) { return kept.shownBy.empty(); });
}

std::size_t LeaderboardPictures::Bytes() const {
    std::size_t bytes = 0;
    for (const Kept& kept : pictures_) bytes += kept.bytes;
    return bytes;
}

bool LeaderboardPictures::IsDownloaded(const engine::Sprite& sprite) {
    return sprite.name.rfind(kNamePrefix, 0) == 0;
}

LeaderboardPictures::Kept* LeaderboardPictures::Find(const std::string& url,
                                                     const services::Picture& picture) {
    // Pixels are compared too, so a changed picture from the same address gets its own entry while
    // the old one may still be shown.
    for (Kept& kept : pictures_)
        if (kept.url == url && SamePixels(*kept.image, picture)) return &kept;
    return nullptr;
}

LeaderboardPictures::Kept& LeaderboardPictures::Add(const std::string& url,
                                                    const services::Picture& picture) {
    Kept& kept = pictures_.emplace_back();
    kept.url = url;
    kept.bytes = picture.rgba.size();
    kept.image =
        std::make_unique<engine::LazyImage>(engine::Image{picture.width, picture.height, picture.rgba});
    const engine::Vec2 size{static_cast<float>(picture.width) / kPixelsPerUnit,
                            static_cast<float>(picture.height) / kPixelsPerUnit};
    // The sprite points at the image owned by the same entry, so the image is made first and must
    // live as long.
    kept.sprite = std::make_unique<engine::Sprite>(engine::Sprite{kNamePrefix + url, kept.image.get(), size});
    return kept;
}
