#pragma once
// Where the app gets its services: the backend is a setting, so that moving to hosted services later
// changes a setting, not the code.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace services {

struct ServicesSettings {
    std::string backend = "embedded";     // "embedded": everything on the device
    std::filesystem::path dataDirectory;  // where the embedded backend keeps its files
};

// The services the settings name; throws std::invalid_argument for an unknown backend.
std::unique_ptr<Services> CreateServices(const ServicesSettings& settings, engine::Log& log);

}  // namespace services
