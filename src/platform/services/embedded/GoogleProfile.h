#pragma once
// A local Google account that the embedded provider can sign in.

#include <string>

namespace services {

struct GoogleProfile {
    std::string id;    // the Google account id
    std::string name;  // display name
    std::string email;
    std::string pictureUrl;  // empty when the account has no picture
};

}  // namespace services
