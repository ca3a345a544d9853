#pragma once
// One row of the scoreboard, on the scene's row template and so on each copy of it: it shows an entry's
// user name, kills, deaths and xp in four plain labels, the child objects named below. Plain labels never
// interpret markup, so a user name shows exactly as stored.

#include <array>
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class ScoreElement : public engine::Behaviour<ScoreElement> {
  public:
    static constexpr std::array<const char*, 4> kLabels{"usernameText", "killsText", "deathsText", "xpText"};

    void NewScoreElement(const std::string& username, const std::string& kills, const std::string& deaths,
                         const std::string& xp);
    // The four texts the row shows, in the order of kLabels.
    std::array<std::string, 4> Shown() const;

  private:
    // Looked up by name on every call: a copy's fields would still point into the template.
    engine::Text* Label(const char* name) const;
};
