#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/shared/PictureWarmUp.h"
#include "platform/shared/PngFile.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

Uint32 Milliseconds(double seconds) { return static_cast<Uint32>(std::max(1.0, std::ceil(seconds * 1000))); }
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(Engine& engine, const WindowOptions& options) {
    std::optional<FontFiles> fonts = FontFiles::Find(options.fontDirectories);
    if (!fonts) {
        engine.log().Error(FontFiles::MissingMessage(options.fontDirectories));
        return nullptr;
    }
    // The first frame's pictures are drawn meanwhile, as the video system's start mostly waits.
    auto warmUp = std::make_unique<PictureWarmUp>(engine.scene());
    // Without this SDL backs even its software renderer with an OpenGL rasteriser, which costs far
    // more memory and start-up time than the window's plain framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A tap on an unfocused window plays, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine.log().Error(std::string("Cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    SDL_Renderer* target = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!target) {
        engine.log().Error(std::string("Cannot open the window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(engine, window, target, std::move(*fonts), options, std::move(warmUp)));
}

SdlWindow::SdlWindow(Engine& engine, SDL_Window* window, SDL_Renderer* target, FontFiles fonts,
                     const WindowOptions& options, std::unique_ptr<PictureWarmUp> warmUp)
    : engine_(engine),
      window_(window),
      target_(target),
      fonts_(std::move(fonts)),
      renderer_(std::make_unique<SdlRenderer>(target, fonts_, engine.log())),
      warmUp_(std::move(warmUp)),
      wakeEvent_(SDL_RegisterEvents(1)) {
    if (options.sound) {
        audio_ = std::make_unique<SdlAudio>(engine.log());
        engine.SetAudio(audio_.get());
    }
    engine.SetRenderer(this);
    engine.SetClipboard(&clipboard_);
    SDL_StopTextInput();  // SDL starts with it on; it follows the keyboard's focus from now on
    // SDL_PushEvent may be called from any thread; the event only ends SDL_WaitEventTimeout.
    engine.wakeUp().SetHandler([type = wakeEvent_] {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    });
}

SdlWindow::~SdlWindow() {
    engine_.wakeUp().SetHandler(nullptr);  // before the event queue goes with the video system
    engine_.SetClipboard(nullptr);
    if (textInput_) SDL_StopTextInput();
    engine_.SetRenderer(nullptr);
    if (audio_) engine_.SetAudio(nullptr);
    audio_.reset();
    offscreen_.reset();
    renderer_.reset();  // its textures belong to the window's renderer
    SDL_DestroyRenderer(target_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlWindow::InputView() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h),
                          static_cast<float>(engine_.screen().width),
                          static_cast<float>(engine_.screen().height));
}

// Text input (and with it a phone's on-screen keyboard) is on while a field has the focus.
void SdlWindow::FollowTextInput() {
    const bool wanted = engine_.keyboard().WantsTextInput();
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlWindow::Press(Vec2 windowPoint, PointerSource source) {
    if (pointerSource_ != PointerSource::None) return;  // one pointer: further fingers are ignored
    std::optional<Vec2> at = InputView().ToScreen(windowPoint);
    if (!at) return;  // a press in a letterbox bar is not on the screen
    pointerSource_ = source;
    engine_.pointer().Press(*at);
}

void SdlWindow::Move(Vec2 windowPoint, PointerSource source) {
    // A mouse with no button down hovers (the menu names the control under it); a finger that is not
    // the pressed one is ignored.
    const bool hover = pointerSource_ == PointerSource::None && source == PointerSource::Mouse;
    if (pointerSource_ != source && !hover) return;
    engine_.pointer().Move(InputView().ToScreenClamped(windowPoint));
}

void SdlWindow::Release(Vec2 windowPoint, PointerSource source) {
    if (pointerSource_ != source) return;
    pointerSource_ = PointerSource::None;
    engine_.pointer().Release(InputView().ToScreenClamped(windowPoint));
}

void SdlWindow::Handle(const SDL_Event& event) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
    };
    auto ownFinger = [&](const SDL_TouchFingerEvent& f) {
        return pointerSource_ == PointerSource::Finger && f.fingerId == fingerId_;
    };
    switch (event.type) {
        case SDL_QUIT:
            engine_.Quit();
            break;
        case SDL_KEYDOWN: {
            // Escape leaves a focused field first. With nothing focused it (or Back) goes to the scene's
            // shortcut target, which closes what is open before it quits; a scene without one closes its
            // open dialog (a chooser), else quits.
            Keyboard& keyboard = engine_.keyboard();
            const bool typing = keyboard.WantsTextInput();
            const bool back = event.key.keysym.sym == SDLK_AC_BACK || event.key.keysym.sym == SDLK_ESCAPE;
            if (back && !typing && !keyboard.HasShortcutTarget()) {
                if (!CancelControl::PressTopmost(engine_.scene())) engine_.Quit();
            } else if (event.key.keysym.sym == SDLK_AC_BACK) {
                keyboard.PressKey(Key::Escape);
            } else if (auto press = SdlKeys::FromEvent(event.key)) {
                keyboard.PressKey(*press);
            }
            break;
        }
        case SDL_TEXTINPUT:
            engine_.keyboard().TypeText(event.text.text);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            if (auto at = InputView().ToScreen({static_cast<float>(x), static_cast<float>(y)}))
                ScrollRect::Wheel(engine_.scene(), *at, -static_cast<float>(event.wheel.y));
            pictureStale_ = true;
            break;
        }
        // A phone sends the app to the background without warning, and may end it there.
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.SetFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.SetFocus(true);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.SetFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN) {
                renderer_->Invalidate();
                pictureStale_ = true;
            }
            // A mouse that leaves the window hovers over no control any more.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && pointerSource_ == PointerSource::None)
                engine_.pointer().Leave();
            break;
        // SDL also reports touches as mouse events; those are taken as fingers only.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Press({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      PointerSource::Mouse);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                     PointerSource::Mouse);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                        PointerSource::Mouse);
            break;
        case SDL_FINGERDOWN:
            if (pointerSource_ == PointerSource::None) {
                Press(fingerPoint(event.tfinger), PointerSource::Finger);
                if (pointerSource_ == PointerSource::Finger) fingerId_ = event.tfinger.fingerId;
            }
            break;
        case SDL_FINGERMOTION:
            if (ownFinger(event.tfinger)) Move(fingerPoint(event.tfinger), PointerSource::Finger);
            break;
        case SDL_FINGERUP:
            if (ownFinger(event.tfinger)) Release(fingerPoint(event.tfinger), PointerSource::Finger);
            break;
        default:
            break;
    }
}

void SdlWindow::PumpEvents() {
    FollowTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlWindow::Render(const Engine& engine) {
    if (warmUp_) {
        warmUp_->Wait();
        warmUp_.reset();
    }
    renderer_->Render(engine);
    if (renderer_->drew()) SDL_RenderPresent(target_);
    // Sound only now, so that the first picture does not wait for the sound system.
    if (audio_) audio_->Open();
    pictureStale_ = false;
}

void SdlWindow::Step(double seconds) {
    PumpEvents();
    engine_.Frame(seconds);
}

void SdlWindow::WaitForEvent(double seconds) {
    // Leaves the event in the queue for the next PumpEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(Milliseconds(seconds)));
}

void SdlWindow::Run() {
    // As if a frame had just passed, so that the first picture is drawn at once, before even the
    // window's first events (that it is shown) are taken.
    Clock::time_point last = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(FramePacer::kFrameSeconds));
    while (!engine_.QuitRequested()) {
        const FramePacer::Decision next = pacer_.Next(engine_, Seconds(Clock::now() - last));
        switch (next.action) {
            case FramePacer::Action::Sleep:
                if (pictureStale_) Render(engine_);
                WaitForEvent(next.seconds);
                break;
            case FramePacer::Action::Pace:
                SDL_Delay(Milliseconds(next.seconds));
                break;
            case FramePacer::Action::Frame: {
                const Clock::time_point now = Clock::now();
                FramePacer::RunFrames(engine_, *this, Seconds(now - last));
                last = now;
                pacer_.FrameRan(engine_);
                break;
            }
        }
        PumpEvents();
    }
}

std::optional<std::string> SdlWindow::SaveScreenshot(const std::filesystem::path& path) {
    const Screen& screen = engine_.screen();
    if (!offscreen_ || offscreen_->width() != screen.width || offscreen_->height() != screen.height) {
        offscreen_.reset();
        offscreen_ = SdlOffscreen::Create(screen.width, screen.height, fonts_, engine_.log());
        if (!offscreen_) return "cannot draw the screenshot " + path.string() + ": " + SDL_GetError();
    }
    const std::vector<std::uint8_t>& pixels = offscreen_->Capture(engine_);
    FileWrite written = PngFile::Write(path, offscreen_->width(), offscreen_->height(), pixels.data());
    if (!written) return written.error().message;
    return std::nullopt;
}

}  // namespace engine
