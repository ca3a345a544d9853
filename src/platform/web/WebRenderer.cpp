#include "platform/web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/LazyImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/web/WebPage.h"

namespace engine {

namespace {
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

WebRenderer::Box WebRenderer::Reach(const Item& item) {
    const Box& b = item.box;
    // A text's lines may reach past its box, by about a line (a glyph's overhang, a line more than fits).
    const int line = item.kind == Item::Kind::Text ? item.pixelSize : 0;
    return {b.x - line, b.y - line, b.w + 2 * line, b.h + 2 * line};
}

void WebRenderer::Render(const Engine& engine) {
    const Letterbox view =
        Letterbox::Fit(static_cast<float>(WebPage::Width()), static_cast<float>(WebPage::Height()),
                       static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height));
    if (!(view == view_)) invalid_ = true;
    view_ = view;
    images_.BeginPass();
    Build(engine);
    const std::optional<Box> damage = invalid_ ? std::nullopt : Damage();
    drew_ = !damage || (damage->w > 0 && damage->h > 0);
    if (drew_) Execute(damage ? &*damage : nullptr);
    invalid_ = false;
    items_.swap(lastItems_);
    texts_.swap(lastTexts_);
    std::swap(textCount_, lastTextCount_);
    images_.DropUnused();
}

bool WebRenderer::SameAs(std::size_t index, const Item& before) const {
    const Item& now = items_[index];
    if (!(now == before)) return false;
    return now.kind != Item::Kind::Text ||
           texts_[static_cast<std::size_t>(now.id)] == lastTexts_[static_cast<std::size_t>(before.id)];
}

std::optional<WebRenderer::Box> WebRenderer::Damage() const {
    if (items_.size() != lastItems_.size()) return std::nullopt;
    Box damage;
    auto add = [&damage](const Item& item) {
        const Box b = Reach(item);
        if (b.w <= 0 || b.h <= 0) return;
        if (damage.w <= 0 || damage.h <= 0) {
            damage = b;
            return;
        }
        const int x0 = std::min(damage.x, b.x), y0 = std::min(damage.y, b.y);
        const int x1 = std::max(damage.x + damage.w, b.x + b.w),
                  y1 = std::max(damage.y + damage.h, b.y + b.h);
        damage = {x0, y0, x1 - x0, y1 - y0};
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& now = items_[i];
        const Item& before = lastItems_[i];
        if (SameAs(i, before)) continue;
        // A changed clip, or something drawn in its place, changes too much to track.
        if (now.kind != before.kind || now.kind == Item::Kind::Clip) return std::nullopt;
        add(now);
        add(before);
    }
    return damage;
}

void WebRenderer::Build(const Engine& engine) {
    items_.clear();
    textCount_ = 0;
    drawList_.Walk(engine, *this);
}

// What a cut-out or rounded corner hides on the device: the screen outside the safe area, in black.
void WebRenderer::AddCutOut(Rect band) {
    AddFill(ToOutput({band.x, band.y}, {band.x + band.width, band.y + band.height}).box, Color::Black());
}

int WebRenderer::TextPixels(const Text& text) const {
    const Canvas* canvas = Canvas::Of(text.gameObject());
    return Round(text.fontSize * (canvas ? canvas->ScaleFactor() : 1.0f) * view_.scale);
}

WebRenderer::Placed WebRenderer::ToOutput(Vec2 lowerLeft, Vec2 upperRight) const {
    Vec2 a = view_.ToOutput(lowerLeft), b = view_.ToOutput(upperRight);
    // The size is rounded on its own, so that a moving picture keeps one size (rounding both edges
    // would make it a pixel wider at some places, and each new size is a new scaled copy).
    const int x0 = Round(std::min(a.x, b.x)), y0 = Round(std::min(a.y, b.y));
    const bool flipX = b.x<a.x, flipY = b.y> a.y;
    return {{x0, y0, Round(std::abs(b.x - a.x)), Round(std::abs(b.y - a.y))}, flipX, flipY};
}

void WebRenderer::AddFill(const Box& box, Color color) {
    if (box.w <= 0 || box.h <= 0) return;
    Item item;
    item.kind = Item::Kind::Fill;
    item.box = box;
    item.r = Channel(color.r), item.g = Channel(color.g), item.b = Channel(color.b),
    item.a = Channel(color.a);
    items_.push_back(item);
}

void WebRenderer::AddImage(const LazyImage& image, const Placed& at, Color color) {
    const int id = images_.Get(image, at.box.w, at.box.h);
    if (id == 0) return;
    Item item;
    item.kind = Item::Kind::Image;
    item.box = at.box;
    item.id = id;
    item.flipX = at.flipX;
    item.flipY = at.flipY;
    item.r = Channel(color.r), item.g = Channel(color.g), item.b = Channel(color.b),
    item.a = Channel(color.a);
    items_.push_back(item);
}

void WebRenderer::BeginWorld(Rect visible, Color background) {
    const Box clip =
        ToOutput({visible.x, visible.y}, {visible.x + visible.width, visible.y + visible.height}).box;
    Item begin;
    begin.kind = Item::Kind::Clip;
    begin.box = clip;
    items_.push_back(begin);
    AddFill(clip, background);
}

void WebRenderer::EndWorld() {
    Item end;
    end.kind = Item::Kind::Unclip;
    items_.push_back(end);
}

void WebRenderer::AddSprite(const SpriteRenderer& sprite, Vec2 lowerLeft, Vec2 upperRight) {
    AddImage(*sprite.sprite->image, ToOutput(lowerLeft, upperRight), sprite.color);
}

void WebRenderer::AddElement(Rect r, const UiImage* image, const Text* text) {
    Placed at = ToOutput({r.x, r.y}, {r.x + r.width, r.y + r.height});
    if (image && image->sprite && image->sprite->image)
        AddImage(*image->sprite->image, at, image->color);
    else if (image)
        AddFill(at.box, image->color);
    if (text) AddText(*text, at.box);
}

void WebRenderer::AddText(const Text& text, const Box& at) {
    if (text.text.empty()) return;
    const int pixels = TextPixels(text);
    if (pixels <= 0) return;
    if (textCount_ == texts_.size()) texts_.emplace_back();
    texts_[textCount_].assign(text.text);  // keeps its memory from pass to pass
    Item item;
    item.kind = Item::Kind::Text;
    item.box = at;
    item.id = static_cast<int>(textCount_++);
    item.pixelSize = pixels;
    item.bold = text.bold;
    item.wrap = std::max(at.w, 0);
    item.align = static_cast<int>(text.alignment);
    item.valign = static_cast<int>(text.verticalAlignment);
    const Color c = text.color;
    item.r = Channel(c.r), item.g = Channel(c.g), item.b = Channel(c.b), item.a = Channel(c.a);
    items_.push_back(item);
}

// A thin bar in the field's text colour where the next typed character goes; it does not blink, so an
// idle screen stays idle.
void WebRenderer::AddCaret(const InputField& field, const Text& text, Rect r) {
    const Box at = ToOutput({r.x, r.y}, {r.x + r.width, r.y + r.height}).box;
    const int pixels = TextPixels(text);
    if (pixels <= 0) return;
    const std::size_t offset = std::min(field.DisplayOffset(field.caretPosition()), text.text.size());
    caretPrefix_.assign(text.text, 0, offset);
    const int before = WebPage::Measure(caretPrefix_, pixels, text.bold);
    const int whole = WebPage::Measure(text.text, pixels, text.bold);
    const int height = WebPage::LineHeight(pixels);
    const auto [x, y] = DrawList::CaretAt(at.x, at.y, at.w, at.h, before, whole, height, text);
    AddFill({x, y, std::max(2, pixels / 14), height}, text.color);
}

void WebRenderer::Execute(const Box* damage) const {
    // Everything under the damaged area is drawn again, in order, from the black of the bars up.
    if (damage)
        WebPage::BeginArea(damage->x, damage->y, damage->w, damage->h);
    else
        WebPage::Begin();
    auto misses = [damage](const Box& b) {
        return damage && (b.x >= damage->x + damage->w || b.x + b.w <= damage->x ||
                          b.y >= damage->y + damage->h || b.y + b.h <= damage->y);
    };
    for (const Item& item : items_) {
        // Clips are kept so that what is drawn stays within them; what lies wholly outside the damage
        // (a clock or label the dragged card does not pass) costs nothing.
        const bool clipping = item.kind == Item::Kind::Clip || item.kind == Item::Kind::Unclip;
        if (!clipping && misses(Reach(item))) continue;
        switch (item.kind) {
            case Item::Kind::Clip:
                WebPage::Clip(item.box.x, item.box.y, item.box.w, item.box.h);
                break;
            case Item::Kind::Unclip:
                WebPage::Unclip();
                break;
            case Item::Kind::Fill:
                WebPage::Fill(item.box.x, item.box.y, item.box.w, item.box.h, item.r, item.g, item.b, item.a);
                break;
            case Item::Kind::Image:
                WebPage::DrawImage(item.id, item.box.x, item.box.y, item.box.w, item.box.h, item.flipX,
                                   item.flipY, item.r, item.g, item.b, item.a);
                break;
            case Item::Kind::Text:
                WebPage::DrawText(
                    texts_[static_cast<std::size_t>(item.id)], item.pixelSize, item.bold,
                    {item.box.x, item.box.y, item.box.w, item.box.h, item.wrap, item.align, item.valign},
                    item.r, item.g, item.b, item.a);
                break;
        }
    }
}

}  // namespace engine
