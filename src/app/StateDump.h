#pragma once
// The state of the running game as one line of JSON, for scripted play and end-to-end tests: the
// table's lists and counters, every live card object and base, the selection, the move history, the clock
// and move labels, whether the win panel shows and its two labels, the time scale, the pause and the
// sound's mute, the solver's verdict on the table and the hint, the stored preferences (null when absent),
// the statistics, the ads and the screen fitting, the sign-in and the leaderboard, the account screen, and
// the log lines written since the previous dump (as far as the log still keeps them, with the number it no
// longer does).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

class UserInput;

namespace engine {
class Engine;
}

namespace services {
class LocalAdsProvider;
}

class StateDump {
  public:
    StateDump(engine::Engine& engine, const services::LocalAdsProvider* ads) : engine_(engine), ads_(ads) {}
    std::string Line();
    nlohmann::ordered_json State();

  private:
    void AddTable(nlohmann::ordered_json& out);
    void AddFlow(nlohmann::ordered_json& out);
    void AddStats(nlohmann::ordered_json& out);
    void AddHint(nlohmann::ordered_json& out);
    void AddAds(nlohmann::ordered_json& out);
    void AddScreen(nlohmann::ordered_json& out);
    void AddInput(nlohmann::ordered_json& out, const UserInput& input);
    void AddLog(nlohmann::ordered_json& out);

    engine::Engine& engine_;
    const services::LocalAdsProvider* ads_;
    std::size_t logCursor_ = 0;
};
