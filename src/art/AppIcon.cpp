#include "art/AppIcon.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "art/CardArt.h"
#include "platform/render/Painter.h"

namespace engine {

namespace {
// The cards' height as a share of the icon, and how far the front card stands off the back one.
constexpr float kCardShare = 0.5f;
constexpr float kFanX = 0.13f, kFanY = 0.06f;

int Round(float v) { return static_cast<int>(std::lround(v)); }

// The felt picture is portrait: scaled to the icon's width, its middle square is used.
void DrawFelt(Painter& painter, int size) {
    CardArt felt(static_cast<float>(size) / CardArt::kBackgroundWidth);
    const Image& picture = *felt.Find("Background")->Pixels();
    painter.DrawImage(picture, (size - picture.width) / 2, (size - picture.height) / 2);
}

void DrawCards(Painter& painter, int size) {
    const float s = static_cast<float>(size);
    CardArt cards(s * kCardShare / CardArt::kCardHeight);
    const Image& back = *cards.Find("CardBack")->Pixels();
    const Image& ace = *cards.Find("SA")->Pixels();
    const float width = static_cast<float>(back.width) + kFanX * s;
    const float height = static_cast<float>(back.height) + kFanY * s;
    const float left = (s - width) / 2, top = (s - height) / 2;
    painter.DrawImage(back, Round(left), Round(top));
    painter.DrawImage(ace, Round(left + kFanX * s), Round(top + kFanY * s));
}
}  // namespace

Image AppIcon(int size) {
    if (size < 128 || size > 1024)
        throw std::invalid_argument("icon size out of range: " + std::to_string(size));
    Image icon = Image::Filled(size, size, {12, 56, 32, 255});
    Painter painter(icon);
    DrawFelt(painter, size);
    DrawCards(painter, size);
    return icon;
}

}  // namespace engine
