#pragma once
// The game's window on the desktop: a resizable portrait window showing the logical screen
// (engine.screen(), e.g. 1080x1920) scaled to fit and letterboxed, drawn by SDL's software renderer;
// the mouse and the first touch finger as the engine's one pointer; keys to the engine's keyboard, Escape
// (or Back) to the scene's shortcut target where there is one, else closing the window or Escape asks the
// engine to quit; one-shot sounds through SdlAudio. While the window is open it is the engine's
// renderer and audio output.
//
// Run() is the interactive loop, paced by a FramePacer: when the engine is not animating it draws
// nothing and sleeps until an input event, a wake-up the engine raises (a service's answer, a scene
// load; from any thread, as an SDL user event), the engine's next due time, or the next thing the
// window is told to wake for (by default the next visible tick of a clock of whole seconds), so an idle
// table costs next to nothing. Step() is the scripted loop: one frame per call.
//
// This header names no SDL type beyond opaque declarations, so the app can include it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/shared/FontFiles.h"
#include "platform/shared/FramePacer.h"
#include "platform/shared/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class PictureWarmUp;
class SdlAudio;
class SdlOffscreen;
class SdlRenderer;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Solitaire";
    bool hidden = false;  // for scripted play: frames and screenshots without a visible window
    bool sound = true;
    std::vector<std::filesystem::path> fontDirectories = FontFiles::DefaultDirectories();
};

class SdlWindow final : private Renderer {
  public:
    using NextWake = FramePacer::NextWake;

    // Opens the window on the engine; null, with the reason in the engine's log, when no font or no
    // window can be had (a missing sound device only logs a warning).
    static std::unique_ptr<SdlWindow> Open(Engine& engine, const WindowOptions& options = {});
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() override;

    // Runs frames until the engine is asked to quit; the caller saves the preferences afterwards.
    void Run();
    // One scripted frame: input events, one engine frame of the given length, drawing and presenting.
    void Step(double seconds);
    // Writes the scene as the last frame showed it, at the logical screen size, to a PNG file.
    // Returns an error text, or nothing on success.
    std::optional<std::string> SaveScreenshot(const std::filesystem::path& path);
    // Replaces the default idle wake-up (FramePacer's); the engine's own due times still wake it.
    void SetNextWake(NextWake nextWake) { pacer_.SetNextWake(std::move(nextWake)); }
    // Takes the pending input events: pointer, quit, resize and expose.
    void PumpEvents();

    const SdlAudio* audio() const { return audio_.get(); }
    // Where the logical screen lies in the window, in window coordinates.
    Letterbox InputView() const;

  private:
    enum class PointerSource { None, Mouse, Finger };

    SdlWindow(Engine& engine, SDL_Window* window, SDL_Renderer* target, FontFiles fonts,
              const WindowOptions& options, std::unique_ptr<PictureWarmUp> warmUp);
    void Render(const Engine& engine) override;
    void Handle(const SDL_Event& event);
    void Press(Vec2 windowPoint, PointerSource source);
    void Move(Vec2 windowPoint, PointerSource source);
    void Release(Vec2 windowPoint, PointerSource source);
    void WaitForEvent(double seconds);
    void FollowTextInput();

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* target_;
    FontFiles fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<PictureWarmUp> warmUp_;  // until the first frame is drawn
    std::unique_ptr<SdlOffscreen> offscreen_;
    std::unique_ptr<SdlAudio> audio_;
    SdlClipboard clipboard_;
    bool textInput_ = false;
    FramePacer pacer_;
    std::uint32_t wakeEvent_;  // the SDL user event a raised wake-up pushes
    PointerSource pointerSource_ = PointerSource::None;
    std::int64_t fingerId_ = 0;
    bool pictureStale_ = false;  // the window needs drawing again though the scene did not change
};

}  // namespace engine
