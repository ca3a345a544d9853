/*
 * Fills a scoreboard row and reads it back by pairing each position in kLabels with the child
 * object of that name.
 */
#include "account/ScoreElement.h"

#include "platform/ui/Text.h"

void ScoreElement::NewScoreElement(const std::string& username, const std::string& kills,
                                   const std::string& deaths, const std::string& xp) {
    // The order must match kLabels, since values[i] goes to label i.
    const std::array<const std::string*, 4> values{&username, &kills, &deaths, &xp};
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        if (engine::Text* label = Label(kLabels[i])) label->text = *values[i];
}

std::array<std::string, 4> ScoreElement::Shown() const {
    std::array<std::string, 4> shown;
    // A missing label leaves its entry empty.
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        if (const engine::Text* label = Label(kLabels[i])) shown[i] = label->text;
    return shown;
}

engine::Text* ScoreElement::Label(const char* name) const {
    for (engine::GameObject* child : gameObject().children())
        if (child->name == name) return child->GetComponent<engine::Text>();
    return nullptr;
}
