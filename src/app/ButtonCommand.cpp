#include "app/ButtonCommand.h"

#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"

std::string ButtonCommand::Run(engine::Engine& engine, const std::string& rest) {
    if (rest.empty()) return "button takes a menu operation";
    if (rest.find_first_of(" \t") != std::string::npos) return "the menu operation '" + rest + "' takes no arguments";
    UIButtons* menu = engine.scene().FindObjectOfType<UIButtons>();
    if (!menu) return "there is no menu in this scene";
    if (!menu->Call(rest)) return "no menu operation '" + rest + "'";
    return "";
}
