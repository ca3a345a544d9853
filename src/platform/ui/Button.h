#pragma once
// A pressable user-interface element: a press and release over it calls its listeners.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Button : public Behaviour<Button> {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    // Calls every listener, as a click does.
    void Click();
    void OnPointerUp(const PointerEvent& event) override;
    bool TakesUiPresses() const override { return interactable; }
};

}  // namespace engine
