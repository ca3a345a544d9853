#pragma once
// The profile fields a signed-in user may change.

#include <string>

namespace services {

struct UserProfile {
    std::string DisplayName;
};

}  // namespace services
