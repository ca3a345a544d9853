#pragma once
// The account screen in the scripted dump: the dependency status by name (null until the check has
// reported), whether auth is set, every input field's text by the component field's name (the password
// fields as their number of characters only: a password never reaches a dump), the three message labels,
// the signed-in user (or null) and the scoreboard's rows top to bottom as they are shown.

#include <nlohmann/json.hpp>

class FirebaseManager;

class AccountDump {
  public:
    static nlohmann::ordered_json Of(const FirebaseManager& manager);
};
