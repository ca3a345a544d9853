/*
 * Works out sizes and places for a row of controls from plain numbers, without touching a scene.
 * UnitsPerDp gives the scale that Fit needs to express the touch minimum in canvas units.
 */
#include "scenes/MenuBarLayout.h"

#include <algorithm>
#include <cmath>

float MenuBarLayout::UnitsPerDp(float dpi, float pixelsPerUnit) {
    // At 320 dpi and 2 pixels a unit the density is 2 and one dp is one unit.
    const float density = (dpi > 0 ? dpi : kBaselineDpi) / kBaselineDpi;
    return pixelsPerUnit > 0 ? density / pixelsPerUnit : density;
}

MenuBarLayout MenuBarLayout::Fit(float barWidth, float barHeight, float from, float to, float unitsPerDp,
                                 int controls, float preferredSize) {
    MenuBarLayout layout;
    const float touch = kMinTouchDp * unitsPerDp;
    const float room = (to - from) * barWidth;
    layout.barHeight = std::max(barHeight, touch);
    int places = std::max(controls, 1);
    if (room / static_cast<float>(places) < touch) {
        // A width of 1080 from 0.14 to 0.86 leaves 777.6 units; with a touch size of 72, 14
        // controls do not fit but 10 places do: 9 controls and "More", 77.76 apart.
        places = std::max(1, static_cast<int>(std::floor(room / touch)));
        layout.more = true;
    }
    layout.inBar = layout.more ? places - 1 : controls;
    layout.pitch = room / static_cast<float>(places);
    // The preferred size where it fits with a little air around it, never below the touch minimum.
    const float air = std::min(layout.pitch, layout.barHeight) * 0.95f;
    layout.controlSize = std::max(touch, std::min(preferredSize, air));
    layout.firstCentre = from * barWidth + layout.pitch / 2;
    return layout;
}
