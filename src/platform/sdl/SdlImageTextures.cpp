/*
 * Caches textures per picture and drawn size. A pass runs BeginPass, then Get for each picture
 * drawn, then DropUnused, and pass_ is what tells the sizes in use from the stale ones. Get makes
 * a slot the first time it meets a picture and a texture the first time it meets a size, reading
 * pixels through Take, which notes the picture in used_. DropUnused releases those pixels, then
 * frees the slots of destroyed pictures and the surplus sizes.
 */
#include "platform/sdl/SdlImageTextures.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Image.h"
#include "platform/render/LazyImage.h"
#include "platform/shared/ImageScaler.h"

namespace engine {

namespace {
bool Opaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

// A row of straight RGBA bytes as ARGB8888 pixels: 32-bit values, so in the machine's byte order.
void ToArgb(const std::uint8_t* rgba, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, rgba += 4, out += 4) {
        // Red 255, green 128, blue 0 at full alpha becomes 0xFFFF8000.
        const Uint32 argb = Uint32{rgba[3]} << 24 | Uint32{rgba[0]} << 16 | Uint32{rgba[1]} << 8 | rgba[2];
        std::memcpy(out, &argb, sizeof argb);
    }
}

void Destroy(const SdlImageTextures::Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}
}  // namespace

// Leaves the freed pointers in the slot, so the slot must be erased or go away right after.
void SdlImageTextures::DestroySlot(const Slot& slot) {
    for (const Sized& s : slot.sizes) Destroy(s.entry);
    Destroy(slot.unscaled);
}

// Must run while the renderer still exists, as SDL frees a renderer's textures along with it.
SdlImageTextures::~SdlImageTextures() {
    for (auto& [image, slot] : slots_) DestroySlot(slot);
}

std::size_t SdlImageTextures::Count() const {
    std::size_t n = 0;
    for (const auto& [image, slot] : slots_) n += slot.sizes.size() + (slot.unscaled.texture ? 1 : 0);
    return n;
}

SdlImageTextures::Slot SdlImageTextures::MakeSlot(const Image& image) {
    Slot slot;
    // Negative sizes are raised to 0 before the cast, which would otherwise wrap them to huge
    // values.
    const auto expected = static_cast<std::size_t>(std::max(image.width, 0)) *
                          static_cast<std::size_t>(std::max(image.height, 0)) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        log_.Error("Cannot draw a picture of " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " pixels with " + std::to_string(image.rgba.size()) +
                   " bytes");
        // The invalid slot is stored all the same, so later calls return null without checking or
        // logging again.
        return slot;
    }
    slot.valid = true;
    // Scanned once from the full-size pixels, then copied to each of the picture's textures.
    slot.opaque = Opaque(image);
    return slot;
}

SDL_Texture* SdlImageTextures::MakeTexture(const Image& image, int width, int height) {
    // The renderer's own pixel format, so that drawing never converts; the picture is resampled row by
    // row straight into the texture's memory, with no whole copy in between.
    SDL_Texture* texture =
        SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* memory = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &memory, &pitch) != 0) {
        log_.Error(std::string("Cannot make a texture: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    auto* rows = static_cast<std::uint8_t*>(memory);
    ImageScaler::Scale(image, width, height, [&](int y, const std::uint8_t* rgba) {
        // Rows are placed by pitch, which can be more than width * 4.
        ToArgb(rgba, width, rows + static_cast<std::ptrdiff_t>(y) * pitch);
    });
    SDL_UnlockTexture(texture);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

std::shared_ptr<const Image> SdlImageTextures::Take(const LazyImage& image) {
    // Listed once however many sizes are made, so DropUnused calls Release once per picture.
    if (std::find(used_.begin(), used_.end(), &image) == used_.end()) used_.push_back(&image);
    return image.Pixels();
}

const SdlImageTextures::Entry* SdlImageTextures::Get(const LazyImage& image, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto it = slots_.find(&image);
    if (it != slots_.end() && it->second.alive.expired()) {  // a new picture where one has gone
        // The old slot's textures, validity and opacity describe another picture, so it is rebuilt
        // from nothing.
        DestroySlot(it->second);
        slots_.erase(it);
        it = slots_.end();
    }
    if (it == slots_.end()) {
        it = slots_.emplace(&image, MakeSlot(*Take(image))).first;
        it->second.alive = image.Lifetime();
    }
    Slot& slot = it->second;
    if (!slot.valid) return nullptr;
    // Widened before multiplying so that the product cannot overflow an int. 5000 x 4000 is
    // 20,000,000 pixels, above the limit of 16,777,216, so the one texture at the picture's own
    // size serves it.
    if (static_cast<long long>(width) * height > kMaxResampledPixels) {
        if (!slot.unscaled.texture) {
            std::shared_ptr<const Image> pixels = Take(image);
            slot.unscaled = {MakeTexture(*pixels, pixels->width, pixels->height), slot.opaque};
        }
        return slot.unscaled.texture ? &slot.unscaled : nullptr;
    }
    auto sized = std::find_if(slot.sizes.begin(), slot.sizes.end(),
                              [&](const Sized& s) { return s.width == width && s.height == height; });
    if (sized == slot.sizes.end()) {
        SDL_Texture* texture = MakeTexture(*Take(image), width, height);
        // Nothing is stored on failure, so the next Get for this size tries again.
        if (!texture) return nullptr;
        slot.sizes.push_back({width, height, {texture, slot.opaque}, 0});
        sized = slot.sizes.end() - 1;
    }
    sized->lastUse = pass_;
    // Points into the slot's vector: a Get that adds another size of this picture, or DropUnused,
    // can invalidate it.
    return &sized->entry;
}

// Call it before the next BeginPass, or the sizes just drawn count as unused. Pictures whose
// pixels were taken in this pass must still exist here, since Release is called on them.
void SdlImageTextures::DropUnused() {
    for (const LazyImage* image : used_) image->Release();
    used_.clear();
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!it->second.alive.expired()) {
            ++it;
            continue;
        }
        DestroySlot(it->second);
        it = slots_.erase(it);
    }
    // Only resampled sizes are trimmed; an unscaled texture stays as long as its picture does.
    for (auto& [image, slot] : slots_) {
        auto& sizes = slot.sizes;
        std::size_t unused = 0;
        for (const Sized& s : sizes) unused += s.lastUse != pass_;
        if (unused <= kSpareSizes) continue;
        // Most recently used first, so that the spare ones kept are the newest.
        std::stable_sort(sizes.begin(), sizes.end(),
                         [](const Sized& a, const Sized& b) { return a.lastUse > b.lastUse; });
        // With five sizes of which four are unused, 5 - (4 - 2) = 3 stay: the one in use, sorted
        // to the front, and the two newest spares.
        std::size_t keep = sizes.size() - (unused - kSpareSizes);
        for (std::size_t i = keep; i < sizes.size(); ++i) Destroy(sizes[i].entry);
        sizes.resize(keep);
    }
}

}  // namespace engine
