#pragma once
// What a renderer draws of a scene, in the order it draws it: the sprites a camera sees and the
// top-level user-interface canvases. The lists keep their memory from pass to pass, so listing an
// unchanged scene allocates nothing once warm.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {

class SpriteRenderer;

class DrawList {
  public:
    // Hands the renderer what the scene shows, in the order it is drawn, in screen pixels (lower-left
    // origin); it is called as
    //   BeginWorld(Rect visible, Color background)  the main camera's part of the screen, then
    //   AddSprite(const SpriteRenderer&, Vec2 lowerLeft, Vec2 upperRight)  for each sprite it shows, then
    //   EndWorld();
    //   AddElement(Rect rect, const UiImage*, const Text*)  for each active element of the canvases, tree
    //       depth first, with its enabled image and text (or null);
    //   AddCaret(const InputField&, const Text&, Rect textRect)  after the children of a focused field;
    //   AddCutOut(Rect band)  for each band of the screen outside the safe area.
    template <class Renderer>
    void Walk(const Engine& engine, Renderer& renderer) {
        WalkWorld(engine, renderer);
        for (const Canvas* canvas : Canvases(engine)) WalkElement(canvas->gameObject(), renderer);
        for (const Rect& band : CutOutBands(engine.screen()))
            if (band.width > 0 && band.height > 0) renderer.AddCutOut(band);
    }

    // The enabled sprites with a picture on the camera's layers, by draw order, then far (larger z) to
    // near; ties keep the scene's order. Valid until the next call.
    const std::vector<const SpriteRenderer*>& Sprites(const Engine& engine, const Camera& camera);
    // The enabled canvases that stand inside no other, by sorting order; ties keep the scene's order.
    // Valid until the next call.
    const std::vector<const Canvas*>& Canvases(const Engine& engine);

    // The part of the screen a camera's viewport covers (a viewport may reach past the screen's edges).
    static Rect OnScreen(Rect viewport, const Screen& screen);
    // A sprite's bounds as the camera shows them: its lower-left and upper-right corners in screen
    // pixels (in the other order where the camera mirrors).
    static std::pair<Vec2, Vec2> OnScreen(const Camera& camera, const SpriteRenderer& sprite);

    // Where a caret `height` pixels tall goes in a text box of output pixels (y down), `before` pixels
    // into text `whole` pixels wide, aligned as `text` is: its top-left corner.
    static std::pair<int, int> CaretAt(int x, int y, int w, int h, int before, int whole, int height,
                                       const Text& text);

  private:
    template <class Renderer>
    void WalkWorld(const Engine& engine, Renderer& renderer) {
        const Camera* camera = engine.mainCamera();
        if (!camera || !camera->enabled) return;
        const Rect visible = OnScreen(camera->PixelRect(engine.screen()), engine.screen());
        if (visible.width <= 0 || visible.height <= 0) return;
        renderer.BeginWorld(visible, camera->backgroundColor);
        for (const SpriteRenderer* sprite : Sprites(engine, *camera)) {
            const auto [lowerLeft, upperRight] = OnScreen(*camera, *sprite);
            renderer.AddSprite(*sprite, lowerLeft, upperRight);
        }
        renderer.EndWorld();
    }

    template <class Renderer>
    static void WalkElement(const GameObject& object, Renderer& renderer) {
        if (!object.activeSelf()) return;
        if (const auto* transform = object.GetComponent<RectTransform>()) {
            const UiImage* image = object.GetComponent<UiImage>();
            const Text* text = object.GetComponent<Text>();
            renderer.AddElement(transform->ScreenRect(), image && image->enabled ? image : nullptr,
                                text && text->enabled ? text : nullptr);
        }
        for (const GameObject* child : object.children()) WalkElement(*child, renderer);
        if (const auto* field = object.GetComponent<InputField>(); field && field->isFocused()) {
            const Text* text = field->textComponent.Get();
            const auto* transform = text ? text->gameObject().GetComponent<RectTransform>() : nullptr;
            if (transform) renderer.AddCaret(*field, *text, transform->ScreenRect());
        }
    }

    // The bands above, below, left and right of the safe area; a band may be empty.
    static std::array<Rect, 4> CutOutBands(const Screen& screen);

    struct SpriteEntry {
        const SpriteRenderer* renderer;
        int order;
        float z;
        std::size_t index;
    };
    struct CanvasEntry {
        const Canvas* canvas;
        std::size_t index;
    };

    std::vector<SpriteEntry> spriteEntries_;
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<CanvasEntry> canvasEntries_;
    std::vector<const Canvas*> canvases_;
};

}  // namespace engine
