#pragma once
// The deal code's objects in the game scene: over the free place of the top row (above column 1) the
// code "dealCodeText" on the control "CopyDealCode", the field "playCodeField" and the control
// "PlayCode" (Enter in the field presses it), the message line "dealCodeMessage" above the banner, and
// on the win panel the code "winDealCode" on the control "WinCopyDealCode". All of it is driven by the
// one DealCodePanel component.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class DealCodeObjects {
  public:
    // `canvas` is the game's canvas, `winPanel` the win panel on it.
    static void Build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& winPanel);
};
