/*
 * Shows and flips the settings without keeping switch state of its own: On reads the stored
 * preference each time, and Open and Toggle call Refresh so that the pictures follow it.
 */
#include "flow/SettingsView.h"

#include "platform/engine/Engine.h"

void SettingsView::Start() { menu_ = scene().FindObjectOfType<UIButtons>(); }

void SettingsView::Open() {
    Refresh();
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void SettingsView::Close() {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void SettingsView::Toggle(std::size_t index) {
    if (index >= rows.size()) return;
    const Row& row = rows[index];
    if (row.toggle) {
        // The menu's operation stores the preference itself, so nothing is written here.
        if (UIButtons* menu = menu_.Get()) row.toggle(*menu);
    } else {
        engine::Prefs& prefs = engine().prefs();
        prefs.SetInt(row.key, On(row) ? 0 : 1);
        prefs.Save();  // a phone may end the app without warning
        if (row.changed) row.changed(scene());
    }
    Refresh();
}

bool SettingsView::On(const Row& row) const {
    const bool stored = engine().prefs().GetInt(row.key) != 0;
    // A stored 1 is off for a zeroMeansOn row and on for any other.
    return row.zeroMeansOn ? !stored : stored;
}

void SettingsView::Refresh() {
    const UIButtons* menu = menu_.Get();
    // Both switch pictures come from the menu, so without it the rows keep what they show.
    if (!menu) return;
    for (const Row& row : rows)
        if (engine::UiImage* picture = row.picture.Get())
            picture->sprite = On(row) ? menu->ButonAcik : menu->ButonKapali;
}
