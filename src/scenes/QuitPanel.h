#pragma once
// The question asked before Escape quits the game scene: a shade "quitdialog" over the whole canvas
// (inactive until asked), so that no press reaches the table, holding the box "QuitConfirm" with the
// text "Quit the game?" and the answers "QuitYes" ("Quit") and "QuitNo" ("Keep playing"), which Escape
// presses too.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class QuitQuestion;

class QuitPanel {
  public:
    static constexpr const char* kPanelName = "quitdialog";

    // Made after every other element of the canvas, so that it is drawn over them and Escape reaches it
    // first.
    static void Build(engine::Scene& scene, engine::GameObject& canvas, QuitQuestion& question);
};
