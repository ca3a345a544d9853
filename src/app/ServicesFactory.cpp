#include "app/ServicesFactory.h"

#include <stdexcept>

#include "platform/services/embedded/EmbeddedServices.h"
#ifndef __EMSCRIPTEN__
#include "platform/services/rest/HostedServices.h"
#endif

namespace services {

std::unique_ptr<Services> CreateServices(const ServicesSettings& settings, engine::Log& log) {
    if (settings.backend == "embedded")
        return std::make_unique<EmbeddedServices>(settings.dataDirectory, log);
    if (settings.backend == "hosted") {
#ifdef __EMSCRIPTEN__
        // The hosted clients speak through libcurl, which the page does not have.
        throw std::invalid_argument("the hosted services are not available in the browser");
#else
        if (settings.configFile.empty())
            throw std::invalid_argument("the hosted services need --services-config FILE");
        HostedConfig config = HostedConfig::Load(settings.configFile, HostedConfig::ProcessEnvironment);
        return std::make_unique<HostedServices>(config, settings.dataDirectory, log);
#endif
    }
    throw std::invalid_argument("Unknown services backend \"" + settings.backend +
                                "\"; known: embedded, hosted");
}

}  // namespace services
