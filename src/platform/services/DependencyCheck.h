#pragma once
// The start-up check of what the services need on the device; it repairs what it can.

#include "platform/services/DependencyStatus.h"
#include "platform/services/Task.h"

namespace services {

class DependencyCheck {
  public:
    virtual ~DependencyCheck() = default;
    // Checks and, where it can, fixes the services' needs; faults only when the check itself fails.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};

}  // namespace services
