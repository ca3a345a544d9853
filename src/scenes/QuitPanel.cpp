/*
 * Builds the quit question as a hidden shade with a box of two answers, and hands the shade to the
 * QuitQuestion as its dialog. Each answer reaches the question through a Ref, so a press after the
 * question is gone does nothing.
 */
#include "scenes/QuitPanel.h"

#include <functional>

#include "flow/QuitQuestion.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/UiImage.h"
#include "scenes/UiBuilder.h"

namespace {
constexpr engine::Color kShadeColor{0, 0, 0, 0.5f};  // the table shows through, dimmed

// A listener that calls one of the question's answers while the question lives.
template <void (QuitQuestion::*Answer)()>
std::function<void()> Call(QuitQuestion& question) {
    return [target = engine::Ref<QuitQuestion>(question)] {
        if (QuitQuestion* q = target.Get()) (q->*Answer)();
    };
}
}  // namespace

void QuitPanel::Build(engine::Scene& scene, engine::GameObject& canvas, QuitQuestion& question) {
    UiBuilder ui(scene);
    engine::GameObject& shade = ui.Stretched(canvas, kPanelName);
    ui.Picture(shade, nullptr, kShadeColor).raycastTarget = true;
    const UiBuilder::QuestionBox asked = ui.Question(
        shade, "QuitConfirm", "Quit the game?", {"QuitYes", "Quit", Call<&QuitQuestion::Quit>(question)},
        {"QuitNo", "Keep playing", Call<&QuitQuestion::KeepPlaying>(question)});
    // Cancelling presses the "no" answer, so it takes the same path as "Keep playing" and can
    // never quit.
    shade.AddComponent<engine::CancelControl>().control = asked.no;
    shade.SetActive(false);
    question.dialog = shade;
}
