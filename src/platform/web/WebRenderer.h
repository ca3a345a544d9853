#pragma once
// Draws the current scene onto the page's canvas, as the window draws it: the main camera's picture (its
// background colour, then the sprites by draw order and from far to near) clipped to its viewport, then
// the user-interface canvases by their order, each tree depth first, then the cut-out bands. The logical
// screen is scaled to fit the canvas and letterboxed. Text is the canvas's, in DejaVu Sans.
//
// Each pass lists what it would draw and compares the list with the last pass's: an unchanged list draws
// nothing, and when only some items changed (a moving card, the clock) only the area they cover now and
// covered before is drawn again, as the window does. The lists keep their memory, so a pass over an
// unchanged scene allocates nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/shared/DrawList.h"
#include "platform/shared/Letterbox.h"
#include "platform/web/WebImages.h"

namespace engine {

class InputField;
class LazyImage;
class Log;
class SpriteRenderer;
class Text;
class UiImage;

class WebRenderer final : public Renderer {
  public:
    explicit WebRenderer(Log& log) : images_(log) {}

    void Render(const Engine& engine) override;
    bool drew() const { return drew_; }
    // The next Render draws even when nothing changed (the canvas was resized).
    void Invalidate() { invalid_ = true; }
    const Letterbox& view() const { return view_; }

  private:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const Box&, const Box&) = default;
    };
    struct Item {
        enum class Kind : unsigned char { Clip, Unclip, Fill, Image, Text };
        Kind kind = Kind::Fill;
        Box box;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        int id = 0;  // Image: the page's picture; Text: the index of its string
        bool flipX = false, flipY = false;
        int pixelSize = 0, wrap = 0, align = 0, valign = 0;
        bool bold = false;
        friend bool operator==(const Item&, const Item&) = default;
    };
    struct Placed {
        Box box;
        bool flipX, flipY;
    };

    friend class DrawList;  // its Walk lists the scene through the calls below

    void Build(const Engine& engine);
    void BeginWorld(Rect visible, Color background);
    void AddSprite(const SpriteRenderer& sprite, Vec2 lowerLeft, Vec2 upperRight);
    void EndWorld();
    void AddElement(Rect rect, const UiImage* image, const Text* text);
    void AddCaret(const InputField& field, const Text& text, Rect textRect);
    void AddCutOut(Rect band);
    void AddText(const Text& text, const Box& at);
    // A text's size in output pixels.
    int TextPixels(const Text& text) const;
    void AddFill(const Box& box, Color color);
    void AddImage(const LazyImage& image, const Placed& at, Color color);
    Placed ToOutput(Vec2 screenLowerLeft, Vec2 screenUpperRight) const;
    // The area whose drawing differs from the last pass (empty: none), or nothing when all of it must
    // be drawn again.
    std::optional<Box> Damage() const;
    bool SameAs(std::size_t index, const Item& before) const;
    // The area an item may paint.
    static Box Reach(const Item& item);
    // Draws the list; with a damaged area, only what lies in it.
    void Execute(const Box* damage) const;

    WebImages images_;
    Letterbox view_;
    std::vector<Item> items_, lastItems_;
    std::vector<std::string> texts_, lastTexts_;
    std::size_t textCount_ = 0, lastTextCount_ = 0;
    DrawList drawList_;
    std::string caretPrefix_;
    bool drew_ = false;
    bool invalid_ = true;
};

}  // namespace engine
