#pragma once
// JSON values of the services: an ordered_json keeps the members of an object in the order they were
// written, which the database's files and snapshots preserve.

#include <nlohmann/json.hpp>

namespace services {

using Json = nlohmann::ordered_json;

}  // namespace services
