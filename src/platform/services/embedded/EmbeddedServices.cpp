#include "platform/services/embedded/EmbeddedServices.h"

#include "platform/services/embedded/UserTreeWriteRule.h"

namespace services {

namespace {

// The trees keyed by user id, where each player writes only their own record.
const std::vector<std::string> kUserTrees = {"users", "userssolitare"};

}  // namespace

EmbeddedServices::EmbeddedServices(const std::filesystem::path& dataDirectory, engine::Log& log)
    : key_(std::make_shared<InstallationKey>(dataDirectory / "signin.key", log)),
      dependencies_(TaskDispatcher(), dataDirectory, log),
      auth_(TaskDispatcher(), dataDirectory, log, key_),
      database_(TaskDispatcher(), dataDirectory, log, kUserTrees),
      google_(TaskDispatcher(), dataDirectory, log, key_),
      http_(TaskDispatcher()) {
    database_.SetWriteRule(UserTreeWriteRule(auth_, kUserTrees));
}

EmbeddedServices::~EmbeddedServices() {
    // The worker runs game continuations that may use the backends: stop it before they go.
    TaskDispatcher()->StopWorker();
}

void EmbeddedServices::SetLatency(std::chrono::milliseconds latency) {
    auth_.SetLatency(latency);
    database_.SetLatency(latency);
}

}  // namespace services
