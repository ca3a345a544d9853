/*
 * Plays script lines by turning them into pointer events and stepped frames. Play hands each line
 * to Execute, which tries the raw commands first, then cuts the comment and tries the built-in
 * verbs, then the added ones. Gestures get their screen point from PointOf, pass it to the
 * engine's pointer and run frames so that the game reacts. All stepping goes through Frames, which
 * stops once the engine is asked to quit. An empty string means success, and any other text ends
 * Play.
 */
#include "app/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/VisiblePoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"

namespace {
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

bool ScriptPlayer::ParseFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    // Requiring the end of the stream refuses trailing text: "1.5x" leaves the x unread. Leading
    // blanks are skipped by the stream and do no harm.
    return !in.fail() && in.eof() && std::isfinite(out);
}

std::pair<std::string, std::string> ScriptPlayer::SplitVerb(const std::string& line) {
    auto space = line.find_first_of(" \t");
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), Trim(line.substr(space + 1))};
}

ScriptPlayer::ScriptPlayer(engine::Engine& engine, engine::FrameDriver& driver, Dumper dump,
                           std::ostream& out, std::ostream& err)
    : engine_(engine), driver_(driver), dump_(std::move(dump)), out_(out), err_(err) {}

void ScriptPlayer::AddCommand(const std::string& verb, Command command) {
    // A second registration replaces the first. Execute tests its built-in verbs before this map,
    // so a command added here under the name "wait" would not be reached.
    commands_[verb] = std::move(command);
}

void ScriptPlayer::AddRawCommand(const std::string& verb, Command command) {
    rawCommands_[verb] = std::move(command);
}

int ScriptPlayer::Play(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string error = Execute(line);
        if (!error.empty()) {
            err_ << "script line " << number << ": " << error << std::endl;
            return 2;
        }
        // Quitting is checked after the line has run, so the line that asks for it still counts as
        // played and the rest is left unread.
        if (engine_.QuitRequested()) break;
    }
    return 0;
}

std::string ScriptPlayer::Execute(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Raw commands are looked up before the comment is cut and the blanks trimmed, as their text
    // must arrive unchanged. With a raw verb "type", the line "type  a#b" hands over " a#b",
    // having lost just one blank.
    if (auto start = line.find_first_not_of(" \t"); start != std::string::npos) {
        auto end = line.find_first_of(" \t", start);
        if (auto it = rawCommands_.find(line.substr(start, end - start)); it != rawCommands_.end())
            return it->second(end == std::string::npos ? "" : line.substr(end + 1));
    }
    // The cut is made at the first '#' wherever it stands, so the arguments of commands that are
    // not raw cannot contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) return "";
    auto [verb, rest] = SplitVerb(line);
    if (verb == "wait") {
        float seconds = 0;
        // The upper bound also keeps the frame count well within an int: 86400 s is 5184000
        // frames.
        if (!ParseFloat(rest, seconds) || seconds < 0 || seconds > kMaxSeconds)
            return "wait takes seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) +
                   ", not '" + rest + "'";
        Wait(seconds);
        return "";
    }
    if (verb == "frames") {
        int n = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec != std::errc() || end != rest.data() + rest.size() || n < 0 || n > kMaxFrames)
            return "frames takes a count from 0 to " + std::to_string(kMaxFrames) + ", not '" + rest + "'";
        Frames(n);
        return "";
    }
    if (verb == "dump") {
        // The files the game handed over are on disk first, so a program that stops the game after a
        // dump finds them as the dump shows the game.
        engine_.files().Flush();
        out_ << dump_() << std::endl;  // flushed at once, for a program reading through a pipe
        return "";
    }
    if (verb == "tap" || verb == "drag" || verb == "press" || verb == "move" || verb == "release")
        return Gesture(verb, rest);
    if (verb == "where") return Where(rest);
    if (auto it = commands_.find(verb); it != commands_.end()) return it->second(rest);
    return "unknown command '" + verb + "'";
}

void ScriptPlayer::Wait(double seconds) {
    // Part of a frame counts as a whole one, so 0.01 s runs one frame. The small subtraction
    // absorbs rounding: 0.1 read as a float gives about 6.00000009 frames, which would otherwise
    // round up to 7 and not 6.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
    Frames(frames);
}

void ScriptPlayer::Frames(int count) {
    for (int i = 0; i < count && !engine_.QuitRequested(); ++i) driver_.Step(kFrame);
}

// On an error the point is left as it was, so callers must test the returned text before using it.
std::string ScriptPlayer::PointOf(const std::string& name, engine::Vec2& point) {
    if (name.empty()) return "a gesture needs an object name";
    const engine::GameObject* object = engine_.scene().Find(name);
    if (!object) return "no object named '" + name + "'";
    auto p = VisiblePoint::Find(engine_, *object);
    if (!p) return "no visible point of '" + name + "' takes a press";
    point = *p;
    return "";
}

std::string ScriptPlayer::Where(const std::string& name) {
    engine::Vec2 point;
    if (std::string error = PointOf(name, point); !error.empty()) return error;
    nlohmann::ordered_json where{{"where", name}, {"x", point.x}, {"y", point.y}};
    out_ << where.dump() << std::endl;
    return "";
}

std::string ScriptPlayer::Gesture(const std::string& verb, const std::string& rest) {
    if (verb == "tap") return Tap(rest);
    if (verb == "drag") {
        auto [name, target] = SplitVerb(rest);
        // The split is at the first blank, so the dragged object's name cannot contain one, while
        // the target's can.
        if (target.empty()) return "drag takes an object and a target";
        return Drag(name, target);
    }
    engine::Vec2 point;
    auto [first, second] = SplitVerb(rest);
    float x = 0, y = 0;
    // Only two numbers count as coordinates. For "press Card 3" the first word is no number, so
    // the whole text is looked up as an object name.
    if (!second.empty() && ParseFloat(first, x) && ParseFloat(second, y)) {
        point = {x, y};
    } else if (std::string error = PointOf(rest, point); !error.empty()) {
        return error;
    }
    engine::Pointer& pointer = engine_.pointer();
    if (verb == "press") pointer.Press(point);
    if (verb == "move") pointer.Move(point);
    if (verb == "release") pointer.Release(point);
    Frames(1);
    return "";
}

std::string ScriptPlayer::Tap(const std::string& name) {
    engine::Vec2 p;
    if (std::string error = PointOf(name, p); !error.empty()) return error;
    // Press and release share one point, found before the press, even if the object moves in the
    // frame between them.
    engine_.pointer().Press(p);
    Frames(1);
    engine_.pointer().Release(p);
    Frames(1);
    return "";
}

std::string ScriptPlayer::Drag(const std::string& name, const std::string& target) {
    engine::Vec2 from;
    if (std::string error = PointOf(name, from); !error.empty()) return error;
    engine_.pointer().Press(from);
    Frames(1);
    // The target is looked up once the held card no longer takes presses.
    engine::Vec2 to;
    if (std::string error = PointOf(target, to); !error.empty()) {
        // The pointer is let go before the error returns, or it would stay pressed for a caller
        // that goes on with another line.
        engine_.pointer().Release(from);
        Frames(1);
        return error;
    }
    for (int i = 1; i <= kDragFrames; ++i) {
        // k runs from 1/8 to 1, so the last move lands on the target. From x 100 to 500 the moves
        // go to 150, 200 and so on up to 500.
        float k = static_cast<float>(i) / kDragFrames;
        engine_.pointer().Move(from + (to - from) * k);
        Frames(1);
    }
    engine_.pointer().Release(to);
    Frames(1);
    return "";
}
