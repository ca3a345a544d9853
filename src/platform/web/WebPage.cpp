/*
 * Carries the backend's calls from C++ to the JavaScript object Module.web. The EM_JS functions
 * hold the JavaScript bodies, and the WebPage methods forward to them, passing colour bytes and
 * flags as ints and strings as char pointers. Nothing is stored on this side, so Module.web has to
 * exist before the first call, and keeping calls in order, such as Begin ahead of the drawing, is
 * up to the callers.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, page_attach, (void* window), { Module.web.attach(window); });
EM_JS(void, page_load_fonts, (), { Module.web.loadFonts(); });
EM_JS(int, page_width, (), { return Module.web.width(); });
EM_JS(int, page_height, (), { return Module.web.height(); });
EM_JS(float, page_inset, (int side), { return Module.web.inset(side); });
EM_JS(void, page_begin, (), { Module.web.begin(); });
EM_JS(void, page_begin_area, (int x, int y, int w, int h), { Module.web.beginArea(x, y, w, h); });
EM_JS(void, page_clip, (int x, int y, int w, int h), { Module.web.clip(x, y, w, h); });
EM_JS(void, page_unclip, (), { Module.web.unclip(); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int r, int g, int b, int a),
      { Module.web.fill(x, y, w, h, r, g, b, a); });
// The pixels cross as an address: w and h describe the buffer behind it, dw and dh the size of the
// copy to keep.
EM_JS(int, page_image, (const void* rgba, int w, int h, int dw, int dh),
      { return Module.web.image(rgba, w, h, dw, dh); });
EM_JS(void, page_drop_image, (int id), { Module.web.dropImage(id); });
EM_JS(void, page_draw, (int id, int x, int y, int w, int h, int fx, int fy, int r, int g, int b, int a),
      { Module.web.draw(id, x, y, w, h, fx, fy, r, g, b, a); });
EM_JS(int, page_line_height, (int px), { return Module.web.lineHeight(px); });
EM_JS(int, page_measure, (const char* text, int px, int bold), { return Module.web.measure(text, px, bold); });
EM_JS(void, page_text, (const char* text, int px, int bold, int wrap, int align, int x, int y, int w, int h,
                       int valign, int r, int g, int b, int a),
      { Module.web.text(text, px, bold, wrap, align, x, y, w, h, valign, r, g, b, a); });
EM_JS(void, page_request_frame, (), { Module.web.requestFrame(); });
EM_JS(void, page_when_idle, (), { Module.web.whenIdle(); });
EM_JS(void, page_wake_in, (double seconds), { Module.web.wakeIn(seconds); });
EM_JS(double, page_now, (), { return Module.web.now(); });
EM_JS(void, page_focus_keyboard, (int on), { Module.web.focusKeyboard(on); });
EM_JS(void, page_copy, (const char* text), { Module.web.copy(text); });
// The conditional gives the int result a plain 0 or 1, even if canPlay returns undefined.
EM_JS(int, page_can_play, (), { return Module.web.canPlay() ? 1 : 0; });
// The count is in 16-bit samples, not bytes: 100 samples take up 200 bytes from the address.
EM_JS(void, page_play, (const void* key, const void* samples, int count, int rate, float volume),
      { Module.web.play(key, samples, count, rate, volume); });
// clang-format on

namespace engine {

void WebPage::Attach(void* window) { page_attach(window); }
void WebPage::LoadFonts() { page_load_fonts(); }
int WebPage::Width() { return page_width(); }
int WebPage::Height() { return page_height(); }
float WebPage::Inset(int side) { return page_inset(side); }
void WebPage::Begin() { page_begin(); }
void WebPage::BeginArea(int x, int y, int w, int h) { page_begin_area(x, y, w, h); }
void WebPage::Clip(int x, int y, int w, int h) { page_clip(x, y, w, h); }
void WebPage::Unclip() { page_unclip(); }
void WebPage::Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a) {
    page_fill(x, y, w, h, r, g, b, a);
}
// No buffer length is passed, so rgba must hold w * h * 4 bytes; a 10 x 4 picture needs 160.
int WebPage::MakeImage(const std::uint8_t* rgba, int w, int h, int drawnW, int drawnH) {
    return page_image(rgba, w, h, drawnW, drawnH);
}
void WebPage::DropImage(int id) { page_drop_image(id); }
void WebPage::DrawImage(int id, int x, int y, int w, int h, bool flipX, bool flipY, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    page_draw(id, x, y, w, h, flipX, flipY, r, g, b, a);
}
int WebPage::LineHeight(int pixelSize) { return page_line_height(pixelSize); }
int WebPage::Measure(const std::string& text, int pixelSize, bool bold) {
    // The text goes without a length, so its end is marked by the terminating zero of c_str().
    return page_measure(text.c_str(), pixelSize, bold);
}
void WebPage::DrawText(const std::string& text, int pixelSize, bool bold, const TextBox& box, std::uint8_t r,
                       std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // The arguments are not in TextBox's order: the wrap width and alignment go ahead of the
    // position. They are all ints, so a mix-up here would still compile.
    page_text(text.c_str(), pixelSize, bold, box.wrapWidth, box.align, box.x, box.y, box.w, box.h, box.valign,
              r, g, b, a);
}
void WebPage::RequestFrame() { page_request_frame(); }
void WebPage::WhenIdle() { page_when_idle(); }
void WebPage::WakeIn(double seconds) { page_wake_in(seconds); }
// The window subtracts this from the time given to web_frame, so both must be seconds on the same
// clock.
double WebPage::Now() { return page_now(); }
void WebPage::FocusKeyboard(bool on) { page_focus_keyboard(on); }
void WebPage::Copy(const std::string& text) { page_copy(text.c_str()); }
bool WebPage::CanPlay() { return page_can_play() != 0; }
// The key crosses as a bare address that serves as a name; it is not read through here.
void WebPage::Play(const void* key, const std::int16_t* samples, int count, int rate, float volume) {
    page_play(key, samples, count, rate, volume);
}

}  // namespace engine
