#pragma once
// The emblems on the buttons and on the empty stock: simple solid shapes in one colour.

#include "platform/render/Path.h"

namespace engine {

enum class Icon {
    NewGame,      // a card with a plus
    Undo,         // an arrow curving back
    UndoAll,      // the same arrow with a double head
    Redo,         // the undo arrow mirrored: curving forward
    Pause,        // two bars
    Play,         // a triangle
    Sound,        // a speaker with waves
    AutoFinish,   // a lightning bolt
    Quit,         // an arrow leaving a door
    Leaderboard,  // a trophy
    Close,        // a cross
    Account,      // a person
    Restack,      // a circular arrow
    Statistics,   // three bars of a chart
    Settings,     // three sliders
    SignOut,      // a person and an arrow leaving
    More,         // three dots in a row
    Hint,         // a light bulb
};

// The icon as one solid outline filling the square box (fill with FillRule::NonZero, in one call, so
// that translucent colours blend once).
Path IconShape(Icon icon, Rect box);

}  // namespace engine
