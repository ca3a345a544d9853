#pragma once
// What the start-up dependency check reports. Available is 0; every other value says why the services
// cannot be used during this run.

#include <string>

namespace services {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The value's name, e.g. "Available", "UnavailablePermission".
std::string DependencyStatusName(DependencyStatus status);

}  // namespace services
