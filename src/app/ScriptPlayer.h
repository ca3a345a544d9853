#pragma once
// Scripted play: one command a line, '#' starts a comment. Every gesture goes through the real pointer
// path (screen point, camera, hit boxes, handlers). Commands run as their lines arrive and every dump
// is flushed at once, so another program can play through a pipe. A bad line stops the run with a
// message on the error stream and exit status 2.
//
//   wait S            frames of 1/60 s until S seconds of unscaled time have been stepped (at most a day)
//   frames N          N frames (at most a day's worth)
//   tap NAME          press and release, no travel, on a visible point of NAME
//   drag NAME TARGET  press on NAME, move in 8 frames to TARGET, release there
//   press|move|release NAME   one part of a gesture on NAME
//   press|move|release X Y    the raw pointer, in screen pixels from the lower-left corner
//   dump              the state as one line of JSON, once the files handed to the engine's writer are written
//   where NAME        {"where": NAME, "x": X, "y": Y}: the point a gesture on NAME presses, in screen pixels
//                     (a player on another device, the browser's tests, touches there)
// Further commands are added by the game with AddCommand:
//   button OP [ARG]   the menu operation OP, or the control named OP (see ButtonCommand)
//   ads ...           the offline ads provider's answers (see AdsCommand)
//   focus lost|gained the window (or the phone's app) losing or gaining the focus
//   google ..., settle, db ...   the services' side of a run (see ServiceCommands)
//   type, key         the keyboard, of the account screen and of the game (see AccountCommands); a raw
//                     command (AddRawCommand)
//                     gets the rest of its line exactly as written, '#' and outer blanks included

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/Math.h"

namespace engine {
class Engine;
class FrameDriver;
}  // namespace engine

class ScriptPlayer {
  public:
    // A command's handler gets the rest of the line; it returns an error text, or "" when it went well.
    using Command = std::function<std::string(const std::string& rest)>;
    using Dumper = std::function<std::string()>;

    ScriptPlayer(engine::Engine& engine, engine::FrameDriver& driver, Dumper dump, std::ostream& out,
                 std::ostream& err);

    void AddCommand(const std::string& verb, Command command);
    // A command whose handler gets everything after the verb and the one blank behind it, untouched
    // (only a line end's carriage return goes).
    void AddRawCommand(const std::string& verb, Command command);
    // Plays every line of the stream; returns 0, or 2 at the first bad line.
    int Play(std::istream& in);
    // Runs one line; returns an error text, or "".
    std::string Execute(const std::string& line);
    // Runs frames of 1/60 s until the seconds have been stepped.
    void Wait(double seconds);
    void Frames(int count);
    // Splits "verb rest..." at the first blank; the rest comes without surrounding blanks.
    static std::pair<std::string, std::string> SplitVerb(const std::string& line);
    // A finite number that is the whole text.
    static bool ParseFloat(const std::string& text, float& out);

    static constexpr double kFrame = 1.0 / 60.0;
    // A day of game time: the most that one wait or frames line runs.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    static constexpr int kMaxFrames = static_cast<int>(kMaxSeconds * 60);
    static constexpr int kDragFrames = 8;

  private:
    std::string Gesture(const std::string& verb, const std::string& rest);
    std::string Where(const std::string& name);
    std::string Tap(const std::string& name);
    std::string Drag(const std::string& name, const std::string& target);
    // The visible point of the named object, or an error text.
    std::string PointOf(const std::string& name, engine::Vec2& point);

    engine::Engine& engine_;
    engine::FrameDriver& driver_;
    Dumper dump_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Command> rawCommands_;
};
