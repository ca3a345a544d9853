#include "app/ButtonCommand.h"

#include "app/ScriptPlayer.h"
#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SafeCall.h"

std::string ButtonCommand::operator()(const std::string& rest) const {
    auto [name, argument] = ScriptPlayer::SplitVerb(rest);
    if (name.empty()) return "button takes the name of a menu operation";
    UIButtons* menu = engine_->scene().FindObjectOfType<UIButtons>();
    if (!menu) return "this scene has no menu";
    if (name == "removechild") return RemoveChild(*menu, argument);
    UIButtons::Operation operation = UIButtons::FindOperation(name);
    if (!operation) return "no menu operation '" + name + "'";
    if (!argument.empty()) return name + " takes no argument";
    // As a control's handler: a failure is logged and the script goes on.
    engine::SafeCall(engine_->log(), name.c_str(), [&] { operation(*menu); });
    return "";
}

std::string ButtonCommand::RemoveChild(UIButtons& menu, const std::string& name) const {
    if (name.empty()) return "removechild takes the name of an object";
    engine::GameObject* parent = engine_->scene().Find(name);
    if (!parent) return "no object named '" + name + "'";
    menu.removechild(*parent);
    return "";
}
