/*
 * Drives a real but hidden window through SDL's event queue and checks what reaches the engine:
 * pointer, keys, quitting, sound and time. Tests push made-up events with Push, then call
 * PumpEvents to handle them alone or Step to run a frame as well, and read the result from the
 * engine. The last tests call Run instead, which keeps going until a component in the scene or a
 * delayed call asks the engine to quit, and they measure real time, so they take a second or two.
 * The event queue belongs to SDL and not to a window.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/engine/KeyboardTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "support/Pictures.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::Rgba;
using test_support::SolidImage;
using test_support::TestEngine;

namespace {
// A hidden window on SDL's dummy video driver: real window code, no display needed.
class SdlWindowTest : public ::testing::Test {
  protected:
    // Must run before a window opens, since SDL reads the driver's name when its video starts. The
    // 500x1000 window shows the 1000x1000 screen at scale 0.5, with bars of 250 pixels above and
    // below.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        options_.hidden = true;
        options_.sound = false;
        options_.width = 500;
        options_.height = 1000;
    }
    // Uses EXPECT because gtest's ASSERT macros work only in functions that return nothing. On
    // failure it returns null, so callers assert on the result before they use it.
    std::unique_ptr<SdlWindow> Open() {
        auto window = SdlWindow::Open(t_.engine(), options_);
        EXPECT_TRUE(window) << (t_.engine().log().Entries().empty()
                                    ? ""
                                    : t_.engine().log().Entries().back().text);
        return window;
    }

    // The windows are locals of the test bodies, so they close before this engine is destroyed.
    TestEngine t_;  // screen 1000x1000
    WindowOptions options_;
};

// SDL copies the event and returns 1 when it was queued. A failed ASSERT here leaves only this
// helper; the test goes on and is marked as failed.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// SDL_Event is a union, so the fields written must be those that belong to the type: motion and
// button events are laid out differently. Positions are window pixels from the upper left.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, so (0.5, 0.5) is its centre whatever its
// size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// The process id in the name keeps test processes that run at the same time from writing to one
// file.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".png");
}
}  // namespace

TEST_F(SdlWindowTest, StepsOneFrameAndSavesTheScreenAtItsLogicalSize) {
    static Sprite red{"red", t_.engine().resources().AddImage(SolidImage(4, 4, {255, 0, 0, 255})), {2, 2}};
    t_.scene().CreateObject("red").AddComponent<SpriteRenderer>().sprite = &red;
    t_.engine().mainCamera()->backgroundColor = {0, 0, 1, 1};
    auto window = Open();
    ASSERT_TRUE(window);
    window->Step(1.0 / 60);
    EXPECT_EQ(t_.engine().time().frameCount(), 1u);

    const auto path = TempFile("screenshot");
    // SaveScreenshot returns an error if there is one, so an empty result means success.
    ASSERT_FALSE(window->SaveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // Removed before the check, so a picture that cannot be decoded leaves no file behind either.
    std::filesystem::remove(path);
    ASSERT_TRUE(png);
    std::vector<std::uint8_t> pixels(png, png + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(png);
    EXPECT_EQ(w, 1000) << "the logical screen, not the 500x1000 window";
    EXPECT_EQ(h, 1000);
    test_support::Picture picture{&pixels, w, h};
    EXPECT_EQ(picture.At(500, 500), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(10, 10), (Rgba{0, 0, 255, 255}));

    // Directories cannot be created under /proc, so this write fails whichever user runs the test.
    EXPECT_TRUE(window->SaveScreenshot("/proc/no-such-dir/shot.png").has_value())
        << "a write failure is reported";
}

TEST_F(SdlWindowTest, TheMouseAndTheFirstFingerAreTheOnePointerInScreenPixelsFromTheLowerLeft) {
    auto window = Open();
    ASSERT_TRUE(window);
    // The 1000x1000 screen shows as 500x500 in the middle of the 500x1000 window, bars above and below.
    struct Case {
        SDL_Event event;
        bool held;
        Vec2 position;
        const char* what;
    };
    // The cases are one sequence on one window, and each starts from the state the last one left,
    // so their order matters. Window (100, 300) becomes x = 100 / 0.5 = 200 and (300 - 250) / 0.5
    // = 100 from the top, which is 900 from the bottom. Window (600, 900) would be x = 1200 and y
    // = -300 and is held at (1000, 0).
    const Case cases[] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 250, 100), false, {0, 0}, "a press in the top bar is ignored"},
        {Mouse(SDL_MOUSEMOTION, 250, 400), false, {500, 700}, "a mouse that is up hovers"},
        {Mouse(SDL_MOUSEBUTTONDOWN, 100, 300), true, {200, 900}, "a press on the screen"},
        {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
         true,
         {200, 900},
         "a finger while the mouse is down is ignored"},
        {Mouse(SDL_MOUSEMOTION, 400, 700), true, {800, 100}, "a drag"},
        {Mouse(SDL_MOUSEMOTION, 600, 900), true, {1000, 0}, "a drag into the bar stays on the edge"},
        {Mouse(SDL_MOUSEBUTTONUP, 600, 900), false, {1000, 0}, "the release"},
        {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), true, {500, 500}, "the first finger"},
        {Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID), true, {500, 500}, "SDL's mouse copy of a touch"},
        {Finger(SDL_FINGERDOWN, 4, 0.1f, 0.5f), true, {500, 500}, "a second finger is ignored"},
        {Finger(SDL_FINGERMOTION, 4, 0.2f, 0.5f), true, {500, 500}, "and so are its moves"},
        {Finger(SDL_FINGERUP, 4, 0.2f, 0.5f), true, {500, 500}, "and its release"},
        {Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f), true, {600, 500}, "the first finger drags"},
        {Finger(SDL_FINGERUP, 3, 0.6f, 0.5f), false, {600, 500}, "and lifts"},
    };
    for (const Case& c : cases) {
        Push(c.event);
        // A frame per event, so that the pointer is read after that event alone.
        window->Step(1.0 / 60);
        const Pointer& pointer = t_.engine().pointer();
        EXPECT_EQ(pointer.GetButton(), c.held) << c.what;
        EXPECT_NEAR(pointer.position().x, c.position.x, 0.01) << c.what;
        EXPECT_NEAR(pointer.position().y, c.position.y, 0.01) << c.what;
    }
}

TEST_F(SdlWindowTest, EscapeOrClosingTheWindowAsksTheEngineToQuit) {
    // Braces around SDL_QUIT set the union's first member, the event's type, which is all a quit
    // event needs.
    for (SDL_Event event : {KeyDown(SDLK_ESCAPE), SDL_Event{SDL_QUIT}}) {
        // A new engine each time, because a quit request from the first round would make the
        // second pass without testing anything.
        TestEngine fresh;
        auto window = SdlWindow::Open(fresh.engine(), options_);
        ASSERT_TRUE(window);
        // An ordinary key comes first, to show that it takes Escape or the close event to quit.
        Push(KeyDown(SDLK_a));
        window->PumpEvents();
        EXPECT_FALSE(fresh.engine().QuitRequested());
        Push(event);
        window->PumpEvents();
        EXPECT_TRUE(fresh.engine().QuitRequested());
    }
}

namespace {
// Counts the key presses that reach the scene's shortcut target.
class Shortcuts : public Behaviour<Shortcuts>, public KeyboardTarget {
  public:
    void OnTextInput(std::string_view) override {}
    void OnKeyPress(const KeyPress& press) override { keys.push_back(press.key); }
    void OnFocusChanged(bool) override {}
    // Kept in order of arrival, so a single comparison checks both the mapping and the sequence.
    std::vector<Key> keys;
};

// Uses the left-hand modifier keys' bits, as a real press of those keys would.
SDL_Event CtrlKeyDown(SDL_Keycode key, bool shift) {
    SDL_Event e = KeyDown(key);
    e.key.keysym.mod = static_cast<Uint16>(KMOD_LCTRL | (shift ? KMOD_LSHIFT : 0));
    return e;
}
}  // namespace

TEST_F(SdlWindowTest, KeysReachTheShortcutTargetWithTheirShortcutsAndEscapeQuitsNothingThen) {
    auto window = Open();
    ASSERT_TRUE(window);
    auto& shortcuts = t_.scene().CreateObject("shortcuts").AddComponent<Shortcuts>();
    t_.engine().keyboard().SetShortcutTarget(shortcuts);
    // Eleven events are queued before a single frame, which must deliver them all in order. Ten
    // keys arrive: Ctrl+Shift+Z and Ctrl+Y are both Redo, Z alone is a Letter, and Ctrl+D is
    // dropped.
    for (SDL_Event event :
         {CtrlKeyDown(SDLK_z, true), CtrlKeyDown(SDLK_y, false), CtrlKeyDown(SDLK_z, false), KeyDown(SDLK_z),
          CtrlKeyDown(SDLK_d, false), KeyDown(SDLK_TAB), CtrlKeyDown(SDLK_c, false), KeyDown(SDLK_UP),
          KeyDown(SDLK_SPACE), KeyDown(SDLK_F1), KeyDown(SDLK_ESCAPE)})
        Push(event);
    window->Step(1.0 / 60);
    // Ctrl+D is no game key: a letter with Ctrl is the platform's.
    EXPECT_EQ(shortcuts.keys, (std::vector<Key>{Key::Redo, Key::Redo, Key::Undo, Key::Letter, Key::Tab,
                                                Key::Copy, Key::Up, Key::Space, Key::F1, Key::Escape}));
    EXPECT_FALSE(t_.engine().QuitRequested()) << "the scene's target decides what Escape does";
}

TEST_F(SdlWindowTest, WithoutAShortcutTargetEscapeClosesTheOpenDialogBeforeItQuits) {
    auto window = Open();
    ASSERT_TRUE(window);
    GameObject& dialog = t_.scene().CreateObject("dialog");
    auto& control = t_.scene().CreateObject("close", &dialog).AddComponent<Button>();
    // Hiding the dialog is the button's own doing. Escape closes it only by way of the control
    // named in CancelControl, so a dialog whose button did nothing would stay open.
    control.AddListener([&dialog] { dialog.SetActive(false); });
    dialog.AddComponent<CancelControl>().control = control;
    Push(KeyDown(SDLK_ESCAPE));
    window->PumpEvents();
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_FALSE(t_.engine().QuitRequested());
    // With the dialog hidden there is nothing left to cancel, so the same key now reaches the
    // quit.
    Push(KeyDown(SDLK_ESCAPE));
    window->PumpEvents();
    EXPECT_TRUE(t_.engine().QuitRequested());
}

TEST_F(SdlWindowTest, WithABackKeyEscapeAndBackCloseTheDialogThenGoBackAndQuitNothing) {
    auto window = Open();
    ASSERT_TRUE(window);
    GameObject& dialog = t_.scene().CreateObject("dialog");
    auto& close = t_.scene().CreateObject("close", &dialog).AddComponent<Button>();
    close.AddListener([&dialog] { dialog.SetActive(false); });
    dialog.AddComponent<CancelControl>().control = close;
    int backs = 0;
    auto& back = t_.scene().CreateObject("back").AddComponent<Button>();
    back.AddListener([&backs] { ++backs; });
    // Names the button that Escape presses when no dialog is open; its listener only counts, so
    // the test can tell a step back from a quit.
    t_.scene().CreateObject("screen").AddComponent<BackKey>().control = back;
    window->Step(1.0 / 60);
    Push(KeyDown(SDLK_ESCAPE));
    window->Step(1.0 / 60);
    EXPECT_FALSE(dialog.activeSelf()) << "the open dialog first";
    EXPECT_EQ(backs, 0);
    // A phone's Back is Escape too.
    for (SDL_Keycode key : {SDLK_AC_BACK, SDLK_ESCAPE}) {
        Push(KeyDown(key));
        window->Step(1.0 / 60);
    }
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(t_.engine().QuitRequested());
}

TEST_F(SdlWindowTest, WithoutAFontItDoesNotOpenAndSaysWhichPackageToInstall) {
    // Replaces the directories searched with one that does not exist, so the outcome does not
    // depend on the fonts installed.
    options_.fontDirectories = {"/no/such/fonts"};
    EXPECT_FALSE(SdlWindow::Open(t_.engine(), options_));
    ASSERT_FALSE(t_.engine().log().Entries().empty());
    // Copies the entry, so it stays valid whatever happens to the log.
    const LogEntry last = t_.engine().log().Entries().back();
    EXPECT_EQ(last.level, LogLevel::Error);
    EXPECT_NE(last.text.find("fonts-dejavu-core"), std::string::npos) << last.text;
}

TEST_F(SdlWindowTest, TheWindowIsTheEnginesRendererAndAudioOnlyWhileOpen) {
    // The fixture turns sound off; this test needs it on, with SDL's dummy driver so that no sound
    // hardware is required.
    options_.sound = true;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto window = Open();
    ASSERT_TRUE(window);
    const AudioOutput* audio = window->audio();
    EXPECT_EQ(t_.engine().audio(), audio);
    // Closing must take the window's renderer and audio back out of the engine, which outlives it.
    // A pointer left behind would be used by the frames run below.
    window.reset();
    EXPECT_EQ(t_.engine().audio(), nullptr);
    t_.Frames(2);  // no renderer left to call
}

namespace {
// Counts its updates before and after a moment of game time, and quits the engine at another.
struct FrameCounter : Behaviour<FrameCounter> {
    float split = 0, quitAt = 0;
    int before = 0, after = 0;
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the chosen one.
    void Update() override { ++(time().timeSinceLevelLoad() < split ? before : after); }
    void FixedUpdate() override {
        if (time().timeSinceLevelLoad() >= quitAt) engine().Quit();
    }
};
}  // namespace

TEST_F(SdlWindowTest, RunDrawsEveryFrameWhileSomethingMovesAndSleepsOtherwise) {
    GameObject& card = t_.scene().CreateObject("card");
    auto& counter = card.AddComponent<FrameCounter>();
    // The tween lasts 0.4 seconds, so the split at 0.5 leaves it a margin to finish. From there to
    // the quit at 2.0 nothing moves; at 60 frames a second those 1.5 seconds would be about 90
    // updates, far above the 15 allowed.
    counter.split = 0.5f;
    counter.quitAt = 2.0f;
    t_.engine().tween().MoveLocal(card, {1, 0, 0}, 0.4f);
    auto window = Open();
    ASSERT_TRUE(window);
    // Started after the window is open, so the time it takes to open does not count.
    const auto start = std::chrono::steady_clock::now();
    window->Run();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(counter.before, 5) << "frames run back to back while the tween moves";
    EXPECT_LE(counter.after, 15) << "a few wake-ups a second once nothing moves, not 60 frames";
    // Each idle wake-up hands the whole sleep to the engine (in frames no longer than its maximum),
    // so game time keeps up with the clock on the wall.
    EXPECT_GE(t_.engine().time().timeSinceLevelLoad(), 2.0f);
    // Sleeping must not lose time: the engine's unscaled clock may differ from the real one by a
    // quarter of a second at most.
    EXPECT_NEAR(t_.engine().time().unscaledTime(), real, 0.25);
}

namespace {
// Counts its frames and asks for delayed calls: one that notes the real time it ran at, one that quits.
struct Waiter : Behaviour<Waiter> {
    int frames = 0;
    // Stays negative if the call never ran, which the check near 0.7 then reports.
    double ranAfter = -1;  // real seconds from Run's start
    std::chrono::steady_clock::time_point start;
    void Update() override { ++frames; }
};
}  // namespace

TEST_F(SdlWindowTest, IdleRunSleepsUntilTheNextDelayedCallAndWakesForItOnTime) {
    auto& waiter = t_.scene().CreateObject("waiter").AddComponent<Waiter>();
    waiter.Invoke("retry", 50, [] {});  // far off, like an ad's retry: must not keep frames coming
    // Notes real time and not game time, since the question is when the sleeping loop actually
    // woke.
    waiter.Invoke("probe", 0.7f, [&waiter] {
        waiter.ranAfter =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - waiter.start).count();
    });
    waiter.Invoke("quit", 1.5f, [this] { t_.engine().Quit(); });
    auto window = Open();
    ASSERT_TRUE(window);
    // Infinity means that this hook asks for no wake-up, which leaves the delayed calls and the
    // idle cap to end a sleep. If the cap alone did, the probe would run at about 1.0 second,
    // outside the range of 0.6 to 0.8.
    window->SetNextWake([](const Engine&) { return std::numeric_limits<double>::infinity(); });
    waiter.start = std::chrono::steady_clock::now();
    window->Run();
    EXPECT_NEAR(waiter.ranAfter, 0.7, 0.1) << "woken for the call, not by the one-second idle cap";
    // Run lasts 1.5 seconds, which at 60 frames a second would be about 90 frames.
    EXPECT_LE(waiter.frames, 12) << "a few wake-ups, not 60 frames a second";
    // The call 50 seconds away is still waiting, so it was pending all along and did not keep the
    // loop busy.
    EXPECT_TRUE(waiter.IsInvoking("retry"));
}
