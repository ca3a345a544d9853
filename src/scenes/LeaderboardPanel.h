#pragma once
// The leaderboard's scene objects: the panel of the game scene and the row template that the sign-in
// scene gives its sign-in component.
//
// The panel "leaderboardpanel" (inactive until a load has built its rows) holds the title, the close
// control "removechild" and the viewport "LeaderboardViewport", a scroll view clipped to its rectangle
// whose content "leaderboardkullanicilar" stacks the rows one below the other. A row "UserLeaderboardRow"
// carries its LeaderboardUserObject and the children "UserBgImage" (the background), "Rank", "Picture",
// "Name" and "Time".

#include "platform/engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

class LeaderboardPanel {
  public:
    static constexpr const char* kPanelName = "leaderboardpanel";
    static constexpr const char* kContainerName = "leaderboardkullanicilar";
    static constexpr const char* kCloseName = "removechild";
    static constexpr const char* kRowName = "UserLeaderboardRow";
    static constexpr float kRowHeight = 110;

    struct Parts {
        engine::GameObject* panel;
        engine::GameObject* container;
        engine::Button* close;  // without a listener: the caller binds it
    };

    // The panel under the canvas, inactive.
    static Parts Build(engine::Scene& scene, engine::GameObject& canvas);
    // The row template under parent; it lives as long as parent's scene, and with a kept parent longer.
    static engine::GameObject& BuildRowTemplate(engine::Scene& scene, engine::GameObject& parent);
};
