/*
 * Turns a walk over the scene into a flat list of clips, fills and textures in output pixels, then
 * draws as much of it as differs from the previous list. Render drives a pass: it fits the view,
 * has Build fill items_ through the Add calls, lets Damage compare the two lists, and hands the
 * result to Execute. The lists are then swapped and unused textures dropped, in that order.
 * Colours, flips and blending are settled while listing, so Execute needs nothing from the scene.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/render/LazyImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {

namespace {
// Clamps before scaling, so a colour outside 0 to 1 cannot wrap around in the byte: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, FontFiles fonts, Log& log)
    : target_(target), fonts_(std::move(fonts), log), images_(target, log), texts_(target, fonts_, log) {}

void SdlRenderer::Render(const Engine& engine) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target_, &width, &height);
    Letterbox view =
        Letterbox::Fit(static_cast<float>(width), static_cast<float>(height),
                       static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height));
    // The letterbox bars are not items in the list, so a moved view has to force a full redraw.
    if (!(view == view_)) invalid_ = true;
    view_ = view;
    images_.BeginPass();
    texts_.BeginPass();
    Build(engine);
    std::optional<SDL_Rect> damage = invalid_ ? std::nullopt : Damage();
    // No rectangle means the whole output, an empty one means no change; only the latter skips
    // drawing.
    drew_ = !damage || !SDL_RectEmpty(&*damage);
    if (drew_) Execute(damage ? &*damage : nullptr);
    invalid_ = false;
    items_.swap(lastItems_);
    // Only now: the textures of the list just drawn stay alive until the next comparison.
    images_.DropUnused();
    texts_.DropUnused();
}

// Compares the two lists position by position, so an item added or removed gives up on tracking
// and redraws everything.
std::optional<SDL_Rect> SdlRenderer::Damage() const {
    if (items_.size() != lastItems_.size()) return std::nullopt;
    SDL_Rect damage{0, 0, 0, 0};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& now = items_[i];
        const Item& before = lastItems_[i];
        // Textures are compared by address. A text texture of the last list is still alive here,
        // so a new one cannot have taken its address and pass for unchanged.
        if (now == before) continue;
        // A changed clip, or something drawn in its place, changes too much to track.
        if (now.kind != before.kind || now.kind == Item::Kind::Clip) return std::nullopt;
        // Both places count: the old one must be uncovered and the new one drawn. A card 20 wide
        // that moves from x 10 to x 50 damages x 10 to 70.
        for (const SDL_Rect* r : {&now.rect, &before.rect}) {
            if (SDL_RectEmpty(&damage))
                damage = *r;
            else
                SDL_UnionRect(&damage, r, &damage);
        }
    }
    return damage;
}

void SdlRenderer::Build(const Engine& engine) {
    items_.clear();
    drawList_.Walk(engine, *this);
}

// What a cut-out or rounded corner hides on the device: the screen outside the safe area, in black.
void SdlRenderer::AddCutOut(Rect band) {
    AddFill(ToOutput({band.x, band.y}, {band.x + band.width, band.y + band.height}).rect, Color::Black(),
            false);
}

// Font size 20 on a canvas scaled by 1.5, in a view scaled by 2, gives 60 pixels. Text outside a
// canvas takes 1 as the canvas scale.
int SdlRenderer::TextPixels(const Text& text) const {
    const Canvas* canvas = Canvas::Of(text.gameObject());
    return Round(text.fontSize * ((canvas ? canvas->ScaleFactor() : 1.0f) * view_.scale));
}

// Rounds the edges, not the size, so neighbours that share an edge leave no gap: 10.4 to 20.6 and
// 20.6 to 30.4 become 10 to 21 and 21 to 30. Output y grows downwards, so an upper corner that
// lands below the lower one means a vertical flip.
SdlRenderer::Placed SdlRenderer::ToOutput(Vec2 lowerLeft, Vec2 upperRight) const {
    Vec2 a = view_.ToOutput(lowerLeft), b = view_.ToOutput(upperRight);
    int x0 = Round(std::min(a.x, b.x)), x1 = Round(std::max(a.x, b.x));
    int y0 = Round(std::min(a.y, b.y)), y1 = Round(std::max(a.y, b.y));
    int flip =
        (b.x < a.x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (b.y > a.y ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return {{x0, y0, x1 - x0, y1 - y0}, static_cast<SDL_RendererFlip>(flip)};
}

void SdlRenderer::AddFill(const SDL_Rect& rect, Color color, bool blend) {
    Item item;
    item.kind = Item::Kind::Fill;
    item.rect = rect;
    item.color = ToSdl(color);
    item.blend = blend && item.color.a < 255;
    items_.push_back(item);
}

void SdlRenderer::AddImage(const LazyImage& image, const Placed& at, Color color) {
    if (const SdlImageTextures::Entry* texture = images_.Get(image, at.rect.w, at.rect.h))
        AddTexture(texture->texture, at, color, texture->opaque);
}

void SdlRenderer::AddTexture(SDL_Texture* texture, const Placed& at, Color color, bool opaque) {
    if (at.rect.w <= 0 || at.rect.h <= 0) return;
    Item item;
    item.kind = Item::Kind::Texture;
    item.texture = texture;
    item.rect = at.rect;
    item.color = ToSdl(color);
    item.flip = at.flip;
    // Only an opaque picture at full alpha can overwrite what lies under it; the rest must blend.
    item.blend = !opaque || item.color.a < 255;
    items_.push_back(item);
}

// The clip comes before the background so that the fill stays inside it too. It holds until
// EndWorld lists the matching Unclip.
void SdlRenderer::BeginWorld(Rect visible, Color background) {
    Placed clip = ToOutput({visible.x, visible.y}, {visible.x + visible.width, visible.y + visible.height});
    Item begin;
    begin.kind = Item::Kind::Clip;
    begin.rect = clip.rect;
    items_.push_back(begin);
    AddFill(clip.rect, background, false);
}

void SdlRenderer::EndWorld() {
    Item end;
    end.kind = Item::Kind::Unclip;
    items_.push_back(end);
}

// The sprite and its image must be set: both are dereferenced without a test.
void SdlRenderer::AddSprite(const SpriteRenderer& sprite, Vec2 lowerLeft, Vec2 upperRight) {
    AddImage(*sprite.sprite->image, ToOutput(lowerLeft, upperRight), sprite.color);
}

void SdlRenderer::AddElement(Rect r, const UiImage* image, const Text* text) {
    Placed at = ToOutput({r.x, r.y}, {r.x + r.width, r.y + r.height});
    if (image) AddUiImage(*image, at);
    // The text comes after the image, so it lies on top, and takes only the rectangle, so a
    // mirrored element does not mirror its text.
    if (text) AddText(*text, at.rect);
}

// A thin bar in the field's text colour where the next typed character goes; it does not blink, so an
// idle screen stays idle.
void SdlRenderer::AddCaret(const InputField& field, const Text& text, Rect r) {
    const SDL_Rect at = ToOutput({r.x, r.y}, {r.x + r.width, r.y + r.height}).rect;
    const int pixels = TextPixels(text);
    TTF_Font* font = fonts_.Get(pixels, text.bold);
    if (!font || pixels <= 0) return;
    // Keeps the caret within the text being shown, even if the field's offset lies beyond its end.
    const std::size_t offset = std::min(field.DisplayOffset(field.caretPosition()), text.text.size());
    caretPrefix_.assign(text.text, 0, offset);  // keeps its memory from frame to frame
    int before = 0, whole = 0, h = 0;
    TTF_SizeUTF8(font, caretPrefix_.c_str(), &before, &h);
    TTF_SizeUTF8(font, text.text.c_str(), &whole, &h);
    const int height = Round(static_cast<float>(pixels) * 1.15f);
    const auto [x, y] = DrawList::CaretAt(at.x, at.y, at.w, at.h, before, whole, height, text);
    // At 60 pixels the bar is 4 wide and 69 high; below 42 pixels the width stays at 2.
    AddFill({x, y, std::max(2, pixels / 14), height}, text.color, true);
}

// An element without a picture becomes a plain rectangle in its colour. One whose picture yields
// no texture draws nothing.
void SdlRenderer::AddUiImage(const UiImage& image, const Placed& at) {
    if (image.sprite && image.sprite->image)
        AddImage(*image.sprite->image, at, image.color);
    else if (at.rect.w > 0 && at.rect.h > 0)
        AddFill(at.rect, image.color, true);
}

void SdlRenderer::AddText(const Text& text, const SDL_Rect& at) {
    if (text.text.empty()) return;
    const SdlTextTextures::Entry* rendered =
        texts_.Get({text.text, TextPixels(text), text.bold, std::max(at.w, 0), text.alignment});
    if (!rendered) return;
    // The lines are already aligned inside the texture; this places the texture as a block. A
    // texture 120 wide in a 200 wide element moves right by 40 when centred and by 80 when
    // right-aligned. One that is too wide gets a negative shift and sticks out.
    SDL_Rect rect{at.x, at.y, rendered->width, rendered->height};
    if (text.alignment == Text::Align::Center) rect.x += (at.w - rect.w) / 2;
    if (text.alignment == Text::Align::Right) rect.x += at.w - rect.w;
    if (text.verticalAlignment == Text::VAlign::Middle) rect.y += (at.h - rect.h) / 2;
    if (text.verticalAlignment == Text::VAlign::Bottom) rect.y += at.h - rect.h;
    AddTexture(rendered->texture, {rect, SDL_FLIP_NONE}, text.color, false);
}

void SdlRenderer::Execute(const SDL_Rect* damage) const {
    // Everything under the damaged area is drawn again, in order, from the black of the bars up.
    SDL_RenderSetClipRect(target_, damage);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    // SDL_RenderClear ignores the clip rectangle, so a partial redraw has to fill its area
    // instead.
    if (damage)
        SDL_RenderFillRect(target_, damage);
    else
        SDL_RenderClear(target_);
    bool hidden = false;  // inside a clip that misses the damaged area
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::Kind::Clip: {
                SDL_Rect clip = item.rect;
                // Narrows the clip to the part inside the damage. Without damage the intersection
                // is skipped and the clip stays whole.
                hidden = damage && !SDL_IntersectRect(&item.rect, damage, &clip);
                if (!hidden) SDL_RenderSetClipRect(target_, &clip);
                break;
            }
            case Item::Kind::Unclip:
                hidden = false;
                // Returns to the pass's own clip; a null one turns clipping off.
                SDL_RenderSetClipRect(target_, damage);
                break;
            case Item::Kind::Fill:
                if (hidden) break;
                SDL_SetRenderDrawBlendMode(target_, item.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(target_, item.color.r, item.color.g, item.color.b, item.color.a);
                SDL_RenderFillRect(target_, &item.rect);
                break;
            case Item::Kind::Texture:
                if (hidden || (damage && !SDL_HasIntersection(&item.rect, damage))) break;
                // Blend mode and modulation stay with the texture, which several items may share,
                // so they are set before each copy.
                SDL_SetTextureBlendMode(item.texture, item.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
                SDL_SetTextureAlphaMod(item.texture, item.color.a);
                SDL_RenderCopyEx(target_, item.texture, nullptr, &item.rect, 0, nullptr, item.flip);
                break;
        }
    }
}

}  // namespace engine
