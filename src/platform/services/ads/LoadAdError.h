#pragma once
// Why an ad did not load: the network's error code and its message.

#include <string>

namespace services {

struct LoadAdError {
    int code = 0;
    std::string message;
};

}  // namespace services
