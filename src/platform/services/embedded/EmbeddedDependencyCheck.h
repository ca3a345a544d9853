#pragma once
// The embedded services need a writable data directory and a working crypto library. The check makes
// the directory when it is missing, tries a write in it, and logs a warning that says what is wrong when
// the answer is not Available.

#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/services/DependencyCheck.h"
#include "platform/services/Dispatcher.h"

namespace services {

class EmbeddedDependencyCheck final : public DependencyCheck {
  public:
    EmbeddedDependencyCheck(std::shared_ptr<Dispatcher> dispatcher, std::filesystem::path dataDirectory,
                            engine::Log& log);

    // Runs on the services' worker thread.
    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

  private:
    std::shared_ptr<Dispatcher> dispatcher_;
    std::filesystem::path dataDirectory_;
    engine::Log& log_;
};

}  // namespace services
