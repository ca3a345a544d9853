#pragma once
// The settings that change how a drag plays, stored as int preferences in which any value but 0
// means on; absent or 0 keeps the game's own behaviour.

class PlaySettings {
  public:
    // A dragged card keeps where the finger took it, instead of jumping to centre under it.
    static constexpr const char* kKeepGrabOffsetKey = "keepgraboffset";
    // A card dropped where the pointer is over no pile goes to the legal pile its face overlaps most.
    static constexpr const char* kForgivingDropKey = "forgivingdrop";
};
