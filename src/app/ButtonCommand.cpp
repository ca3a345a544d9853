#include "app/ButtonCommand.h"

#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SafeCall.h"

std::string ButtonCommand::operator()(const std::string& rest) const {
    const auto space = rest.find_first_of(" \t");
    const std::string name = rest.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : rest.substr(rest.find_first_not_of(" \t", space));
    if (name.empty()) return "button takes the name of a menu operation";
    UIButtons* menu = engine_->scene().FindObjectOfType<UIButtons>();
    if (!menu) return "this scene has no menu";
    UIButtons::Operation operation = UIButtons::FindOperation(name);
    if (!operation) return "no menu operation '" + name + "'";
    if (!argument.empty()) return name + " takes no argument";
    // As a control's handler: a failure is logged and the script goes on.
    engine::SafeCall(engine_->log(), name.c_str(), [&] { operation(*menu); });
    return "";
}
