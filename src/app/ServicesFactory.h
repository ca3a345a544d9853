#pragma once
// Where the app gets its services: the backend is a setting, so that moving between the embedded and
// the hosted services changes a setting, not the code.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace services {

struct ServicesSettings {
    std::string backend = "embedded";     // "embedded": everything on the device; "hosted": the REST services
    std::filesystem::path dataDirectory;  // where the services keep their files
    std::filesystem::path configFile = {};  // the hosted services' configuration (see HostedConfig.h)
};

// The services the settings name; throws std::invalid_argument for an unknown backend or, for the
// hosted one, a configuration that cannot be used, with a text that says why.
std::unique_ptr<Services> CreateServices(const ServicesSettings& settings, engine::Log& log);

}  // namespace services
