#pragma once
// The window's picker for an interactive Google sign-in: a canvas over everything that dims the screen
// under an opaque dialog ("GoogleAccountDialog") with a title, one control per local account
// ("GoogleAccount0", "GoogleAccount1", ... showing name and e-mail) and "GoogleAccountCancel".
// A press answers once and closes the picker; a picker that goes unanswered (its scene unloaded, say)
// answers as cancelled, so that no sign-in is left waiting.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class AccountChooser : public engine::Behaviour<AccountChooser> {
  public:
    struct Account {
        std::string name;
        std::string email;
    };
    // The index of the chosen account, or nothing for a cancel.
    using Answer = std::function<void(std::optional<std::size_t>)>;

    static constexpr const char* kName = "GoogleAccountChooser";
    static constexpr const char* kDialogName = "GoogleAccountDialog";
    static constexpr int kSortingOrder = 100;

    // Builds the picker in the scene, on top of its other canvases.
    static AccountChooser& Open(engine::Scene& scene, const std::vector<Account>& accounts, Answer answer);

    // Answers (the first call only) and closes the picker.
    void Choose(std::optional<std::size_t> account);
    void OnDestroy() override;

  private:
    Answer answer_;
};
