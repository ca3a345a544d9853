#pragma once
// An on/off user-interface switch; a click flips it and tells the listeners.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Toggle : public Behaviour<Toggle> {
  public:
    bool interactable = true;
    bool isOn = false;
    std::vector<std::function<void(bool)>> onValueChanged;

    void SetIsOn(bool value);
    void OnPointerUp(const PointerEvent& event) override;
    bool TakesUiPresses() const override { return interactable; }
};

}  // namespace engine
