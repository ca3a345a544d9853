#pragma once
// The argument of a failed-to-load event. The network may give no error at all.

#include <optional>

#include "platform/services/ads/AdEventArgs.h"
#include "platform/services/ads/LoadAdError.h"

namespace services {

class AdFailedToLoadEventArgs : public AdEventArgs {
  public:
    std::optional<LoadAdError> loadError;
};

}  // namespace services
