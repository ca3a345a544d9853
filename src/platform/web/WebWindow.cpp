/*
 * Joins the engine to the browser's event loop. The page calls the exported functions at the end,
 * which pass frames, input and resizes to the window; input goes on to the engine and wakes the
 * loop. Each frame callback asks the pacer whether to run, then schedules the next one or a timed
 * wake-up, so control returns to the browser in between. Nothing runs until the fonts are ready.
 */
#include "platform/web/WebWindow.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebPage.h"

namespace engine {

WebWindow::WebWindow(Engine& engine) : engine_(engine), renderer_(engine.log()) {
    WebPage::Attach(this);
    engine.SetRenderer(this);
    engine.SetAudio(&audio_);
    engine.SetClipboard(&clipboard_);
    // The handler captures this, so the destructor has to clear it before the window goes.
    engine.wakeUp().SetHandler([this] { Wake(); });
    ApplySafeArea();
}

WebWindow::~WebWindow() {
    engine_.wakeUp().SetHandler(nullptr);
    engine_.SetClipboard(nullptr);
    engine_.SetAudio(nullptr);
    engine_.SetRenderer(nullptr);
}

// Worked out afresh from the canvas's present size, since the renderer's view dates from its last
// pass and input may arrive after a resize but before the next drawing.
Letterbox WebWindow::InputView() const {
    return Letterbox::Fit(static_cast<float>(WebPage::Width()), static_cast<float>(WebPage::Height()),
                          static_cast<float>(engine_.screen().width),
                          static_cast<float>(engine_.screen().height));
}

void WebWindow::Run() { WebPage::LoadFonts(); }

void WebWindow::OnFontsReady() {
    running_ = true;
    // As if a frame had just passed, so that the first picture is drawn at once.
    last_ = WebPage::Now() - FramePacer::kFrameSeconds;
    WebPage::RequestFrame();
}

void WebWindow::Wake() {
    // A wake-up before the fonts are ready can be ignored, as OnFontsReady requests a frame
    // itself.
    if (running_) WebPage::RequestFrame();
}

void WebWindow::ApplySafeArea() {
    const Letterbox view = InputView();
    // Without a positive scale the division below would have no meaning, so the former safe area
    // stays.
    if (view.scale <= 0) return;
    const Screen& screen = engine_.screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // An inset in backing pixels, less the bar beside the screen, in screen pixels.
    auto cut = [&](int side, float bar, float limit) {
        // With a bar of 20 and a scale of 2, an inset of 60 cuts (60 - 20) / 2 = 20 screen pixels;
        // an inset of 10 lies within the bar and clamps to 0.
        return std::clamp((WebPage::Inset(side) - bar) / view.scale, 0.0f, limit);
    };
    const float barX = view.offsetX, barY = view.offsetY;
    const float top = cut(0, barY, h), right = cut(1, barX, w), bottom = cut(2, barY, h),
                left = cut(3, barX, w);
    // The rectangle starts at its lower left corner, hence bottom and not top as its y.
    engine_.screen().safeArea = {left, bottom, std::max(w - left - right, 0.0f),
                                 std::max(h - top - bottom, 0.0f)};
}

void WebWindow::OnResized() {
    ApplySafeArea();
    renderer_.Invalidate();
    // Lets OnFrame redraw even when the pacer says the engine may sleep.
    pictureStale_ = true;
    Wake();
}

// Text input (and with it a phone's on-screen keyboard) is on while a field has the focus.
void WebWindow::FollowTextInput() {
    const bool wanted = engine_.keyboard().WantsTextInput();
    if (wanted == textInput_) return;
    textInput_ = wanted;
    WebPage::FocusKeyboard(wanted);
}

void WebWindow::OnPointer(int kind, int id, bool primary, Vec2 canvasPoint) {
    enum { kDown, kMove, kUp };
    const Letterbox view = InputView();
    if (kind == kDown) {
        // A pointerId_ of -1 means that no press is under way.
        if (pointerId_ != -1 || !primary) return;  // one pointer: further fingers are ignored
        std::optional<Vec2> at = view.ToScreen(canvasPoint);
        if (!at) return;  // a press in a letterbox bar is not on the screen
        pointerId_ = id;
        engine_.pointer().Press(*at);
    } else if (id == pointerId_) {
        if (kind == kUp) {
            pointerId_ = -1;
            // Clamped, so that a drag that ends over a bar still releases the press.
            engine_.pointer().Release(view.ToScreenClamped(canvasPoint));
        } else {
            engine_.pointer().Move(view.ToScreenClamped(canvasPoint));
        }
    } else {
        return;  // moves of a pointer that is up would only wake the loop
    }
    Wake();
}

// Returns whether the engine took the key. Editing keys count only while a field wants text, but
// Redo passes at other times too.
bool WebWindow::OnKey(const std::string& key, bool control, bool shift) {
    const bool typing = engine_.keyboard().WantsTextInput();
    std::optional<KeyPress> press = WebKeys::FromKey(key, control, shift);
    // The paste itself comes with the paste event, which brings the clipboard's text.
    if (!press || press->key == Key::Paste || !(typing || press->key == Key::Redo)) return false;
    engine_.keyboard().PressKey(*press);
    Wake();
    return true;
}

void WebWindow::OnText(std::string text) {
    engine_.keyboard().TypeText(std::move(text));
    Wake();
}

void WebWindow::OnPaste(std::string text) {
    // The text must be stored first, so that it is there when the engine handles the Paste key.
    clipboard_.Pasted(std::move(text));
    engine_.keyboard().PressKey(Key::Paste);
    Wake();
}

void WebWindow::Render(const Engine& engine) {
    renderer_.Render(engine);
    pictureStale_ = false;
}

void WebWindow::Step(double seconds) {
    FollowTextInput();
    engine_.Frame(seconds);
}

void WebWindow::OnFrame(double now) {
    if (!running_) return;
    FollowTextInput();
    // last_ moves only when frames have run, so time adds up over callbacks that run none.
    const FramePacer::Decision next = pacer_.Next(engine_, now - last_);
    if (next.action == FramePacer::Action::Frame) {
        FramePacer::RunFrames(engine_, *this, now - last_);
        last_ = now;
        pacer_.FrameRan(engine_);
        // The frames may have moved the focus, so the keyboard field follows before the loop can
        // sleep.
        FollowTextInput();
        if (!idleAsked_) {
            idleAsked_ = true;
            WebPage::WhenIdle();
        }
    } else if (next.action == FramePacer::Action::Sleep && pictureStale_) {
        // Redraws the resized canvas without advancing the engine.
        Render(engine_);
    }
    Schedule(now);
}

void WebWindow::OnIdle() { engine_.resources().MakeClips(); }

void WebWindow::Schedule(double now) {
    // The pacer is asked again because running frames changes last_ and its own state.
    const FramePacer::Decision next = pacer_.Next(engine_, now - last_);
    if (next.action == FramePacer::Action::Sleep)
        WebPage::WakeIn(next.seconds);
    else
        WebPage::RequestFrame();
}

}  // namespace engine

// The page's side calls these with the window it was attached to.
extern "C" {
// KEEPALIVE stops the linker from dropping these functions, which no C++ code calls, and C linkage
// keeps their names plain for the page.
EMSCRIPTEN_KEEPALIVE void web_frame(engine::WebWindow* window, double now) { window->OnFrame(now); }
EMSCRIPTEN_KEEPALIVE void web_idle(engine::WebWindow* window) { window->OnIdle(); }
EMSCRIPTEN_KEEPALIVE void web_fonts_ready(engine::WebWindow* window) { window->OnFontsReady(); }
// The page's kind has to follow the enum in OnPointer: 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void web_pointer(engine::WebWindow* window, int kind, int id, int primary, float x,
                                      float y) {
    window->OnPointer(kind, id, primary != 0, {x, y});
}
EMSCRIPTEN_KEEPALIVE int web_key(engine::WebWindow* window, const char* key, int control, int shift) {
    return window->OnKey(key, control != 0, shift != 0) ? 1 : 0;
}
// OnText takes a std::string, so the characters are copied and the page's buffer need only last
// for the call.
EMSCRIPTEN_KEEPALIVE void web_text(engine::WebWindow* window, const char* text) { window->OnText(text); }
EMSCRIPTEN_KEEPALIVE void web_paste(engine::WebWindow* window, const char* text) { window->OnPaste(text); }
EMSCRIPTEN_KEEPALIVE void web_resized(engine::WebWindow* window) { window->OnResized(); }
}
