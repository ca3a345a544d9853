#include "flow/QuitQuestion.h"

#include "flow/UIButtons.h"

void QuitQuestion::Start() { menu_ = GetComponent<UIButtons>(); }

void QuitQuestion::Ask() {
    if (engine::GameObject* shown = dialog.Get()) shown->SetActive(true);
}

bool QuitQuestion::Asked() const {
    const engine::GameObject* shown = dialog.Get();
    return shown && shown->ActiveInHierarchy();
}

void QuitQuestion::Quit() {
    // Closed first: where the platform leaves the app running (a browser page), the game goes on.
    KeepPlaying();
    if (UIButtons* menu = menu_.Get()) menu->myQuit();
}

void QuitQuestion::KeepPlaying() {
    if (engine::GameObject* shown = dialog.Get()) shown->SetActive(false);
}
