#pragma once
// The C++ face of the page's side of the backend (WebPage.js, bundled in front of the program): the
// canvas's drawing calls, frame requests, the hidden keyboard field, the clipboard, sound and the stored
// data. Coordinates are the canvas's backing pixels, from its top-left corner.

#include <cstdint>
#include <string>

namespace engine {

struct WebPage {
    // Hooks the canvas's and the field's events to the window (handed back to the program's callbacks).
    static void Attach(void* window);
    // Waits for the font the page asked for; the window hears of it (FontsReady) when it can draw text.
    static void LoadFonts();
    static int Width();
    static int Height();
    // The cut-out's inset on a side (0 top, 1 right, 2 bottom, 3 left), in backing pixels.
    static float Inset(int side);

    // A whole picture; or only the area given: what the calls after it draw is cut to it.
    static void Begin();
    static void BeginArea(int x, int y, int w, int h);
    static void Clip(int x, int y, int w, int h);
    static void Unclip();
    static void Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a);
    // A picture of w x h straight RGBA rows, kept at drawnW x drawnH (the page's own bilinear
    // stretch, done once, when that is larger); returns its id.
    static int MakeImage(const std::uint8_t* rgba, int w, int h, int drawnW, int drawnH);
    static void DropImage(int id);
    static void DrawImage(int id, int x, int y, int w, int h, bool flipX, bool flipY, std::uint8_t r,
                          std::uint8_t g, std::uint8_t b, std::uint8_t a);
    static int LineHeight(int pixelSize);
    static int Measure(const std::string& text, int pixelSize, bool bold);
    struct TextBox {
        int x, y, w, h;
        int wrapWidth;  // 0: lines break only at newlines
        int align;      // 0 left, 1 centre, 2 right
        int valign;     // 0 top, 1 middle, 2 bottom
    };
    static void DrawText(const std::string& text, int pixelSize, bool bold, const TextBox& box,
                         std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    static void RequestFrame();
    // Once, when the page next has time to spare: the window's OnIdle.
    static void WhenIdle();
    static void WakeIn(double seconds);
    static double Now();
    static void FocusKeyboard(bool on);
    static void Copy(const std::string& text);
    // True once the page may sound (after the player's first touch).
    static bool CanPlay();
    // Plays the samples; the page keeps a copy by `key` the first time.
    static void Play(const void* key, const std::int16_t* samples, int count, int rate, float volume);
};

}  // namespace engine
