#include "app/ServicesFactory.h"

#include <stdexcept>

#include "platform/services/embedded/EmbeddedServices.h"

namespace services {

std::unique_ptr<Services> CreateServices(const ServicesSettings& settings, engine::Log& log) {
    if (settings.backend == "embedded")
        return std::make_unique<EmbeddedServices>(settings.dataDirectory, log);
    throw std::invalid_argument("Unknown services backend \"" + settings.backend + "\"; known: embedded");
}

}  // namespace services
