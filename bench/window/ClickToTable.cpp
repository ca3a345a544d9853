/*
 * Times the sign-in in two ways. WindowMilliseconds finds the child's window by its process id,
 * remembers the pixels of one band, sends a click through the X server and reads the band again
 * and again until more than half of it has changed. HeadlessMilliseconds has no window to watch:
 * it hands the game a script and takes the time between the arrival of two dump lines. Both start
 * the game as a ChildProcess, and both throw when the awaited sign does not come.
 */
#include "ClickToTable.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"

namespace window_bench {

namespace {
using Clock = std::chrono::steady_clock;

// "Play without an account" in the 540x960 window (the game's 1080x1920 screen at half size).
constexpr int kButtonX = 270, kButtonY = 446;
// A band of the window that the sign-in screen leaves plain and the table covers with its felt.
constexpr int kBandY = 690, kBandHeight = 10;
constexpr double kIdleSeconds = 1.5;    // from the window's appearing to the click: the loop sleeps by then
constexpr double kPressSeconds = 0.08;  // a quick click's press
// Bounds two waits separately: the one for the window and the one for the table after the click.
constexpr auto kPatience = std::chrono::seconds(10);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// The process id a window carries in the given property, or -1, which matches no child, when the
// property is missing or has another shape.
long WindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Xlib returns format 32 data as an array of long, even where long has 64 bits, hence the
        // cast.
        if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The program's shown top-level window (no window manager runs: top-levels are the root's children).
std::optional<Window> ShownWindow(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // Windows that are not mapped or are narrower than 100 pixels are passed over, even when
        // they belong to the same process.
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= 100 && WindowPid(display, children[i], pidAtom) == pid)
            found = children[i];
    }
    // Frees only the list; the window id copied into found stays valid.
    if (children) XFree(children);
    return found;
}

Window AwaitWindow(Display* display, pid_t pid) {
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < kPatience) {
        if (std::optional<Window> window = ShownWindow(display, pid)) return *window;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    throw std::runtime_error("the game showed no window");
}

// The band's pixels as the window shows them now.
std::vector<unsigned long> Band(Display* display, Window window, int width) {
    // Rows 690 to 699 must lie inside the window, or the X server answers with an error instead of
    // an image.
    XImage* image =
        XGetImage(display, window, 0, kBandY, static_cast<unsigned>(width), kBandHeight, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the game's window back");
    std::vector<unsigned long> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * kBandHeight);
    // Row by row, so the same index means the same pixel in two bands of equal width.
    for (int y = 0; y < kBandHeight; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// The felt covers the band: most of its pixels differ from the sign-in screen's.
bool Covered(const std::vector<unsigned long>& now, const std::vector<unsigned long>& signin) {
    // Both bands must have the same size, as one index runs through both. At a width of 540 the
    // band has 5400 pixels, so 2701 changed ones are enough and 2700 are not.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != signin[i];
    return changed * 2 > now.size();
}

void Button(Display* display, bool down) {
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    // Xlib buffers requests; without the flush the press could sit in the buffer while the caller
    // sleeps.
    XFlush(display);
}
}  // namespace

double ClickToTable::WindowMilliseconds(const std::vector<std::string>& game) {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) throw std::runtime_error(std::string("cannot open the X display ") + XDisplayName(nullptr));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no test extension to click with");
    // Declared after the display, so on a return or a throw the game is killed first and the
    // connection closed last.
    ChildProcess child(game);
    const Window window = AwaitWindow(display.get(), child.pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
    XWindowAttributes attributes;
    XGetWindowAttributes(display.get(), window, &attributes);
    // Taken before the pointer moves, so that everything the click brings about counts as change;
    // the later bands use the same width.
    const std::vector<unsigned long> signin = Band(display.get(), window, attributes.width);
    int rootX = 0, rootY = 0;
    Window unused = 0;
    // The fake motion takes root coordinates: with the window at (100, 50) the button's (270, 446)
    // becomes (370, 496).
    XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), kButtonX, kButtonY, &rootX,
                          &rootY, &unused);
    XTestFakeMotionEvent(display.get(), -1, rootX, rootY, CurrentTime);
    Button(display.get(), true);
    std::this_thread::sleep_for(std::chrono::duration<double>(kPressSeconds));
    // The clock is read before the release is sent, so its delivery to the game is part of the
    // time.
    const Clock::time_point released = Clock::now();
    Button(display.get(), false);
    while (Clock::now() - released < kPatience) {
        if (Covered(Band(display.get(), window, attributes.width), signin))
            return MillisecondsSince(released);
        // The pause keeps the polling from crowding the X server; the result can be late by about
        // this pause and one reading of the band.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    throw std::runtime_error("no table within 10 s of the click on \"Play without an account\"");
}

double ClickToTable::HeadlessMilliseconds(std::vector<std::string> game,
                                          const std::filesystem::path& directory) {
    const std::filesystem::path scriptFile = directory / "signin.txt";
    // The first dump comes once the game has settled and just before the button is pressed, the
    // second after one more frame, so the span between them holds the sign-in.
    std::ofstream(scriptFile) << "settle\ndump\nbutton AnonymousSignIn\nsettle\nframes 1\ndump\n";
    game.insert(game.end(), {"--headless", "--script", scriptFile.string()});
    ChildProcess child(game);
    std::optional<Clock::time_point> start;
    while (std::optional<std::string> line = child.ReadLine()) {
        if (line->empty() || line->front() != '{') continue;
        if (!start) {
            // The first dump only starts the clock; the next line that begins with '{' stops it.
            start = Clock::now();
            continue;
        }
        // Read before the wait, so the game's exit does not count.
        const double milliseconds = MillisecondsSince(*start);
        child.Wait();
        return milliseconds;
    }
    throw std::runtime_error("the headless sign-in ended early (exit status " + std::to_string(child.Wait()) +
                             ")");
}

}  // namespace window_bench
