#pragma once
// A user of the authentication service, as a snapshot taken when it was asked for.

#include <string>

namespace services {

struct User {
    std::string UserId;       // the service's id of the account; differs from any provider's id
    std::string DisplayName;  // empty until a profile update or a provider sets it
    std::string Email;        // empty for anonymous accounts
    bool IsAnonymous = false;
};

}  // namespace services
