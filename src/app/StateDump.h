#pragma once
// The state of the running game as one line of JSON, for scripted play and end-to-end tests: the
// table's lists and counters, every live card object and base, the selection, the move history (its
// record kinds, the move count, the play log, the game-over flag), the stock's count label and whether
// the stock is drawn, and the log lines written since the previous dump.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

class UserInput;

namespace engine {
class Engine;
}

class StateDump {
public:
    explicit StateDump(engine::Engine& engine) : engine_(engine) {}
    std::string Line();
    nlohmann::ordered_json State();

private:
    void AddTable(nlohmann::ordered_json& out);
    void AddInput(nlohmann::ordered_json& out, const UserInput& input);
    nlohmann::ordered_json Log();

    engine::Engine& engine_;
    std::size_t logCursor_ = 0;
};
