#include "platform/services/rest/HostedServices.h"

namespace services {

HostedServices::HostedServices(const HostedConfig& config, const std::filesystem::path& dataDirectory,
                               engine::Log& log, LoopbackGoogleSignIn::Options google)
    : dependencies_(TaskDispatcher(), dataDirectory, log),
      auth_(TaskDispatcher(), transport_, config, dataDirectory, log),
      database_(TaskDispatcher(), transport_, auth_, config),
      google_(TaskDispatcher(), transport_, config, dataDirectory, log, std::move(google)),
      http_(TaskDispatcher()) {}

HostedServices::~HostedServices() {
    // The worker runs game continuations that may use the backends: stop it before they go. The
    // transport's jobs use the clients, which go before it: it finishes first.
    TaskDispatcher()->StopWorker();
    transport_.Stop();
}

}  // namespace services
