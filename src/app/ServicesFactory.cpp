/*
 * Picks the concrete Services class by an exact, case-sensitive match on the backend name and
 * hands the caller sole ownership. A name that matches neither backend, or a hosted setup without
 * a configuration file, ends in std::invalid_argument.
 */
#include "app/ServicesFactory.h"

#include <stdexcept>

#include "platform/services/embedded/EmbeddedServices.h"
#include "platform/services/rest/HostedServices.h"

namespace services {

std::unique_ptr<Services> CreateServices(const ServicesSettings& settings, engine::Log& log) {
    if (settings.backend == "embedded")
        return std::make_unique<EmbeddedServices>(settings.dataDirectory, log);
    if (settings.backend == "hosted") {
        // The page writes its configuration into a file and its emulator hosts into the environment.
        if (settings.configFile.empty())
            throw std::invalid_argument("the hosted services need --services-config FILE");
        // The configuration is loaded before the services are built, so the constructor receives a
        // finished value.
        HostedConfig config = HostedConfig::Load(settings.configFile, HostedConfig::ProcessEnvironment);
        return std::make_unique<HostedServices>(config, settings.dataDirectory, log);
    }
    throw std::invalid_argument("Unknown services backend \"" + settings.backend +
                                "\"; known: embedded, hosted");
}

}  // namespace services
