#pragma once
// The game in a browser page: the canvas shows the logical screen (engine.screen()) scaled to fit the
// page and letterboxed, at the device's pixel ratio, re-fitted when the page is resized or the phone
// turned; pointer events (the first finger, the mouse or a pen) are the engine's one pointer; the
// screen's cut-out comes from the page's safe-area insets into the screen's safe area; a hidden text
// field, focused while a field has the keyboard's focus, brings up the phone's keyboard; sounds go
// through WebAudio. While it lives it is the engine's renderer, audio output and clipboard.
//
// Frames come from requestAnimationFrame, paced by a FramePacer as in the window: while nothing moves
// no frame is asked for, only a timer for the next thing due (the clock's next visible tick, by
// default), and an input event or a raised wake-up asks for the next frame at once.
// Step() is the scripted frame: one engine frame, drawn.

#include <memory>
#include <string>

#include "platform/engine/FrameDriver.h"
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/shared/FramePacer.h"
#include "platform/shared/Letterbox.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebClipboard.h"
#include "platform/web/WebRenderer.h"

namespace engine {

class Engine;

class WebWindow final : public FrameDriver, private Renderer {
  public:
    explicit WebWindow(Engine& engine);
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;
    ~WebWindow() override;

    // Starts the frames once the font is loaded; returns at once (the page runs them).
    void Run();
    void Step(double seconds) override;

    // The page's events, from its side of the backend.
    void OnFrame(double now);
    void OnFontsReady();
    void OnPointer(int kind, int id, bool primary, Vec2 canvasPoint);
    bool OnKey(const std::string& key, bool control, bool shift);
    void OnText(std::string text);
    void OnPaste(std::string text);
    void OnResized();
    // Work the first frames need not wait for: the sounds are made, so the first touch's finds them.
    void OnIdle();

    // Where the logical screen lies on the canvas, in backing pixels.
    Letterbox InputView() const;

  private:
    void Render(const Engine& engine) override;
    void Schedule(double now);
    void FollowTextInput();
    // The page's safe-area insets as the screen's safe area (what a letterbox bar covers is safe anyway).
    void ApplySafeArea();
    void Wake();

    Engine& engine_;
    WebRenderer renderer_;
    WebAudio audio_;
    WebClipboard clipboard_;
    FramePacer pacer_;
    double last_ = 0;
    bool running_ = false;
    bool textInput_ = false;
    bool pictureStale_ = false;
    // Asked for once the first picture is drawn: the page calls OnIdle when it has time to spare.
    bool idleAsked_ = false;
    int pointerId_ = -1;  // the pointer that is down; -1: none
};

}  // namespace engine
