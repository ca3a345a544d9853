#pragma once
// Draws the current scene into an SDL renderer, a window's or an offscreen surface's: the main camera's
// picture (its background colour, then the sprites by draw order and from far to near) clipped to its
// viewport, then the user-interface canvases by their order, each tree depth first. The logical screen
// is scaled to fit the output and letterboxed. Drawing reads the scene and changes nothing in it.
//
// Each pass first lists what it would draw and compares the list with the last pass's: when nothing
// changed the pixels are left as they are and drew() says so (no drawing, no present); when only some
// items changed (a clock label, a moving card) only the area they cover is drawn again. The lists and
// caches keep their memory, so a pass over an unchanged scene allocates nothing.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlImageTextures.h"
#include "platform/sdl/SdlTextTextures.h"
#include "platform/shared/DrawList.h"
#include "platform/shared/FontFiles.h"
#include "platform/shared/Letterbox.h"

namespace engine {

class InputField;
class LazyImage;
class Log;
class SpriteRenderer;
class Text;
class UiImage;

class SdlRenderer final : public Renderer {
  public:
    // The target must outlive the renderer.
    SdlRenderer(SDL_Renderer* target, FontFiles fonts, Log& log);

    void Render(const Engine& engine) override;
    // Whether the last Render changed the pixels (and so needs presenting).
    bool drew() const { return drew_; }
    // Makes the next Render draw even when nothing changed (the output was resized or exposed).
    void Invalidate() { invalid_ = true; }
    // Where the logical screen lay in the output at the last Render.
    const Letterbox& view() const { return view_; }
    std::size_t TextTextureCount() const { return texts_.Count(); }
    std::size_t ImageTextureCount() const { return images_.Count(); }

  private:
    struct Item {
        enum class Kind : unsigned char { Clip, Unclip, Fill, Texture };
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
        SDL_Color color{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool blend = false;
        friend bool operator==(const Item& a, const Item& b) {
            return a.kind == b.kind && a.texture == b.texture && a.rect.x == b.rect.x &&
                   a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h &&
                   a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
                   a.color.a == b.color.a && a.flip == b.flip && a.blend == b.blend;
        }
    };
    // An output rectangle and whether the picture is mirrored in it (a negative scale).
    struct Placed {
        SDL_Rect rect;
        SDL_RendererFlip flip;
    };

    friend class DrawList;  // its Walk lists the scene through the calls below

    void Build(const Engine& engine);
    void BeginWorld(Rect visible, Color background);
    void AddSprite(const SpriteRenderer& sprite, Vec2 lowerLeft, Vec2 upperRight);
    void EndWorld();
    void AddElement(Rect rect, const UiImage* image, const Text* text);
    void AddCaret(const InputField& field, const Text& text, Rect textRect);
    void AddCutOut(Rect band);
    void AddUiImage(const UiImage& image, const Placed& at);
    void AddText(const Text& text, const SDL_Rect& at);
    void AddImage(const LazyImage& image, const Placed& at, Color color);
    void AddTexture(SDL_Texture* texture, const Placed& at, Color color, bool opaque);
    void AddFill(const SDL_Rect& rect, Color color, bool blend);
    // A text's size in output pixels.
    int TextPixels(const Text& text) const;
    // A screen rectangle (lower-left origin) in output pixels.
    Placed ToOutput(Vec2 screenLowerLeft, Vec2 screenUpperRight) const;
    // The output area whose drawing differs from the last pass (empty: none), or nothing when the
    // whole output must be drawn again.
    std::optional<SDL_Rect> Damage() const;
    // Draws the list; with a damaged area, only what lies in it.
    void Execute(const SDL_Rect* damage) const;

    SDL_Renderer* target_;
    SdlFonts fonts_;
    SdlImageTextures images_;
    SdlTextTextures texts_;
    Letterbox view_;
    std::vector<Item> items_, lastItems_;
    std::string caretPrefix_;
    DrawList drawList_;
    bool drew_ = false;
    bool invalid_ = true;
};

}  // namespace engine
