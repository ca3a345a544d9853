/*
 * Turns the shared card art and the synthesised sounds into sprites and clips, and registers them
 * once per engine. The sprites point into the static CardArt, which therefore has to outlive the
 * engines that use them.
 */
#include "scenes/SceneAssets.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "art/CardArt.h"
#include "art/SoundSynth.h"

namespace {
// The pictures never change, so every engine (and every test) shares them; each is drawn when first
// drawn on a screen.
const engine::CardArt& Art() {
    static const engine::CardArt art;
    return art;
}

// Card-sized pictures get the fixed card size; others are scaled by their pixels, so 200 x 100
// becomes 2 x 1 units.
engine::Vec2 PictureSize(const engine::LazyImage& image) {
    if (image.width() == engine::CardArt::kCardWidth && image.height() == engine::CardArt::kCardHeight)
        return SceneAssets::kCardSize;
    return {static_cast<float>(image.width()) / SceneAssets::kPixelsPerUnit,
            static_cast<float>(image.height()) / SceneAssets::kPixelsPerUnit};
}

std::vector<engine::Sprite> FaceSprites(const std::deque<engine::LazyImage>& faces) {
    std::vector<engine::Sprite> sprites;
    for (std::size_t i = 0; i < faces.size(); ++i)
        sprites.push_back(engine::Sprite{engine::CardArt::FaceName(static_cast<int>(i)), &faces[i],
                                         SceneAssets::kCardSize});
    return sprites;
}
}  // namespace

SceneAssets::Artwork SceneAssets::MakeArtwork() {
    const engine::CardArt& pictures = Art();
    Artwork art;
    art.faces = FaceSprites(pictures.Faces());
    art.fourColourFaces = FaceSprites(pictures.FourColourFaces());
    // Starts after the faces, which go into their own sheet. This relies on Names() listing the
    // faces first.
    for (std::size_t i = art.faces.size(); i < pictures.Names().size(); ++i) {
        const std::string& name = pictures.Names()[i];
        const engine::LazyImage* image = pictures.Find(name);
        art.pictures.push_back(engine::Sprite{name, image, PictureSize(*image)});
    }
    art.clips = engine::SoundSynth(44100).Deferred();
    return art;
}

void SceneAssets::Register(engine::Resources& resources) {
    // The card back stands for the whole set: once it is found, everything counts as registered.
    if (resources.LoadSprite(kCardBack)) return;
    Artwork art = MakeArtwork();
    resources.AddSheet(kFaceSheet, std::move(art.faces));
    resources.AddSheet(kFourColourFaceSheet, std::move(art.fourColourFaces));
    for (engine::Sprite& picture : art.pictures) {
        // Copied before the move, which may empty the name inside the sprite.
        const std::string path = picture.name;
        resources.AddSprite(path, std::move(picture));
    }
    for (engine::AudioClip& clip : art.clips) {
        const std::string path = clip.name;
        resources.AddClip(path, std::move(clip));
    }
}
