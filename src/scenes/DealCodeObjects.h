#pragma once
// The deal code's objects in the game scene: in the free place of the top row, between the waste and
// the foundations, one under the other, the code "dealCodeText" on the control "CopyDealCode", the
// field "playCodeField" and the control "PlayCode" (Enter in the field presses it); the message line
// "dealCodeMessage" above the banner; and
// on the win panel the code "winDealCode" on the control "WinCopyDealCode". All of it is driven by the
// one DealCodePanel component.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class DealCodeObjects {
  public:
    // `canvas` is the game's canvas, `winPanel` the win panel on it; the three controls keep to the
    // world object `freePlace` (the middle of the free place), wherever the layout puts it.
    static void Build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& winPanel,
                      engine::GameObject& freePlace);
};
