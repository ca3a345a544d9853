/*
 * Turns a downloaded picture into a sprite held by the resources, reusing the known one while its
 * pixels are unchanged. The prefixed address serves both as the lookup key and as the mark of a
 * downloaded sprite.
 */
#include "leaderboard/LeaderboardPicture.h"

#include "platform/render/LazyImage.h"
#include "platform/render/Sprite.h"

namespace {
bool SamePixels(const engine::LazyImage& image, const services::Picture& picture) {
    // Equal bytes alone would not do: 2 x 8 and 4 x 4 pictures hold equally many pixels.
    if (image.width() != picture.width || image.height() != picture.height) return false;
    return image.Pixels()->rgba == picture.rgba;
}
}  // namespace

const engine::Sprite* LeaderboardPicture::ToSprite(engine::Resources& resources, const std::string& url,
                                                   const services::Picture& picture) {
    const std::string name = kNamePrefix + url;
    const engine::Sprite* known = resources.LoadSprite(name);
    if (known && known->image && SamePixels(*known->image, picture)) return known;
    const engine::LazyImage* image =
        resources.AddImage(engine::Image{picture.width, picture.height, picture.rgba});
    const engine::Vec2 size{static_cast<float>(picture.width) / kPixelsPerUnit,
                            static_cast<float>(picture.height) / kPixelsPerUnit};
    return resources.AddSprite(name, engine::Sprite{name, image, size});
}

bool LeaderboardPicture::IsDownloaded(const engine::Sprite& sprite) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return sprite.name.rfind(kNamePrefix, 0) == 0;
}
