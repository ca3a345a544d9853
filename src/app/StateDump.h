#pragma once
// The state of the running game as one line of JSON, for scripted play and end-to-end tests: the
// table's lists and counters, every live card object and base, the selection, the account screen (see
// AccountDump), and the log lines written since the previous dump.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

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
    nlohmann::ordered_json Log();

    engine::Engine& engine_;
    std::size_t logCursor_ = 0;
};
