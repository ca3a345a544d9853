/*
 * Carries out one named menu operation or control press for a script. The call operator splits the
 * name from its argument and looks for the scene's menu object. With a menu present, the two
 * operations that take an argument are tried first, then the menu's own operations, and any other
 * name goes on to PressControl. Handlers return an empty string for success and an error text
 * otherwise.
 */
#include "app/ButtonCommand.h"

#include "app/ScriptPlayer.h"
#include "flow/UIButtons.h"
#include "leaderboard/LeaderboardTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SafeCall.h"
#include "platform/ui/Button.h"

std::string ButtonCommand::operator()(const std::string& rest) const {
    auto [name, argument] = ScriptPlayer::SplitVerb(rest);
    if (name.empty()) return "button takes the name of a menu operation";
    UIButtons* menu = engine_->scene().FindObjectOfType<UIButtons>();
    if (menu) {
        if (name == "removechild") return RemoveChild(*menu, argument);
        if (name == "setscore") return SetScore(*menu, argument);
        if (UIButtons::Operation operation = UIButtons::FindOperation(name)) {
            if (!argument.empty()) return name + " takes no argument";
            // As a control's handler: a failure is logged and the script goes on.
            engine::SafeCall(engine_->log(), name.c_str(), [&] { operation(*menu); });
            return "";
        }
    }
    return PressControl(name, argument, menu != nullptr);
}

std::string ButtonCommand::RemoveChild(UIButtons& menu, const std::string& name) const {
    if (name.empty()) return "removechild takes the name of an object";
    engine::GameObject* parent = engine_->scene().Find(name);
    if (!parent) return "no object named '" + name + "'";
    menu.removechild(*parent);
    return "";
}

std::string ButtonCommand::SetScore(UIButtons& menu, const std::string& seconds) const {
    float zaman = 0;
    // Parsing comes first, so IsTime is asked only about a finite number that was the whole text.
    if (!ScriptPlayer::ParseFloat(seconds, zaman) || !LeaderboardTime::IsTime(zaman))
        return "setscore takes a positive time in seconds, not '" + seconds + "'";
    menu.setscore(zaman);
    return "";
}

std::string ButtonCommand::PressControl(const std::string& name, const std::string& argument,
                                        bool hasMenu) const {
    engine::GameObject* object = engine_->scene().Find(name);
    // A bar control folded into the closed "More" list is pressed as its row there would press it.
    if (!object && hasMenu) {
        // Only the list's direct children are compared. The loop runs to its end, so among rows of
        // the same name the last one is pressed.
        if (engine::GameObject* list = engine_->scene().FindIncludingInactive("MoreList"))
            for (engine::GameObject* row : list->children())
                if (row->name == name) object = row;
    }
    // An object without a Button gets the same error as a name that matches nothing.
    engine::Button* control = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!control)
        return hasMenu ? "no menu operation '" + name + "'" : "no control '" + name + "' in this scene";
    if (!argument.empty()) return name + " takes no argument";
    engine::SafeCall(engine_->log(), name.c_str(), [&] { control->Click(); });
    return "";
}
