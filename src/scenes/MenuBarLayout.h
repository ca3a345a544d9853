#pragma once
// Where the menu bar's controls go on the screen at hand. Each control's touch area is a square of at
// least kMinTouchDp on the screen's density; the squares stand side by side in the bar's room for
// controls without overlapping, and the bar is never lower than one of them. When not all controls fit,
// the last place holds the "More" control and the controls from `inBar` on go into its list.

struct MenuBarLayout {
    static constexpr float kMinTouchDp = 48;
    // A screen that reports no density is taken as the baseline one, 160 dpi (one pixel a dp).
    static constexpr float kBaselineDpi = 160;

    float controlSize = 0;  // side of every control, in canvas units
    float pitch = 0;        // from one control's centre to the next
    float firstCentre = 0;  // x of the first control's centre, from the bar's left edge
    float barHeight = 0;
    int inBar = 0;  // controls on the bar itself, the "More" control not counted
    bool more = false;

    // Canvas units in one dp, for a canvas of that many screen pixels a unit.
    static float UnitsPerDp(float dpi, float pixelsPerUnit);
    // `barWidth` and `barHeight` in canvas units; the controls' room runs from `from` to `to` (fractions
    // of the bar's width); `preferredSize` is the control's side where the room and the density allow.
    static MenuBarLayout Fit(float barWidth, float barHeight, float from, float to, float unitsPerDp,
                             int controls, float preferredSize);
};
