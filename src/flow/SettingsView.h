#pragma once
// The settings panel's behaviour: opens and closes it, and shows and flips one switch per row. A row is
// an int preference; a row with a menu operation flips through it (the sound and auto-finish settings,
// so that the menu bar's buttons and the table's sound follow), any other row flips its preference
// between 0 and 1 and saves it at once. A new setting is one more row (see SettingsPanel).

#include <vector>

#include "flow/UIButtons.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiImage.h"

class SettingsView : public engine::Behaviour<SettingsView> {
  public:
    struct Row {
        const char* key;
        bool zeroMeansOn;             // the menu's own settings store 1 for off
        UIButtons::Operation toggle;  // null: the row flips its preference itself
        engine::Ref<engine::UiImage> picture;
        // Called after the row flipped its own preference, so that what shows the setting follows at
        // once; may be null.
        void (*changed)(engine::Scene&) = nullptr;
    };

    engine::Ref<engine::GameObject> panel;
    std::vector<Row> rows;

    void Start() override;
    void Open();
    void Close();
    void Toggle(std::size_t row);
    // Whether the row's setting is on, as stored.
    bool On(const Row& row) const;

  private:
    void Refresh();

    engine::Ref<UIButtons> menu_;
};
