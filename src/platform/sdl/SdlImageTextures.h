#pragma once
// Textures of pictures, resampled to the size they are drawn at, so that drawing is a plain copy (the
// software renderer's scaled, blended copies cost several times more, on every frame). A picture keeps
// its textures of the sizes the last pass drew plus a few spare ones, so a moving card costs nothing and
// a resize drag does not pile them up. Pictures are owned by Resources for the whole run and never
// change; a picture that is destroyed (a downloaded one) has its textures freed at the end of the next
// pass, and one made at its address later is told apart by its lifetime. Once a pass has made the textures it
// needs, the pictures it drew them from let go of their pixels (drawn pictures are drawn again when a new
// size is needed), so a picture is kept once, as textures of the sizes shown, not also at full size.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;
struct Image;
class LazyImage;

class SdlImageTextures {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: drawn without blending
    };
    // Larger than this, a picture is scaled while drawing instead (it is mostly off the output anyway).
    static constexpr long long kMaxResampledPixels = 4096LL * 4096;
    static constexpr std::size_t kSpareSizes = 2;

    SdlImageTextures(SDL_Renderer* target, Log& log) : target_(target), log_(log) {}
    SdlImageTextures(const SdlImageTextures&) = delete;
    SdlImageTextures& operator=(const SdlImageTextures&) = delete;
    ~SdlImageTextures();

    void BeginPass() { ++pass_; }
    // The picture drawn at width x height output pixels; null for an empty or malformed picture (logged
    // once per picture) or a failure.
    const Entry* Get(const LazyImage& image, int width, int height);
    // Frees the sizes the last pass did not use, beyond the spare ones, and lets the pictures this pass
    // made textures from go of their pixels.
    void DropUnused();
    std::size_t Count() const;

  private:
    struct Sized {
        int width = 0, height = 0;
        Entry entry;
        std::uint64_t lastUse = 0;
    };
    struct Slot {
        bool valid = false;
        bool opaque = false;
        std::vector<Sized> sizes;
        Entry unscaled;                   // the picture as it is, scaled while drawing
        std::weak_ptr<const void> alive;  // the picture's lifetime
    };
    static void DestroySlot(const Slot& slot);
    Slot MakeSlot(const Image& pixels);
    // The picture's pixels, drawn if need be; noted so that the pass lets go of them at its end.
    std::shared_ptr<const Image> Take(const LazyImage& image);
    // The picture resampled to width x height (its own size: copied as it is).
    SDL_Texture* MakeTexture(const Image& image, int width, int height);

    SDL_Renderer* target_;
    Log& log_;
    std::unordered_map<const LazyImage*, Slot> slots_;
    std::vector<const LazyImage*> used_;  // pictures whose pixels this pass took
    std::uint64_t pass_ = 0;
};

}  // namespace engine
