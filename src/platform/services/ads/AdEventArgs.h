#pragma once
// The plain argument of an ad event. The load-failure record derives from it, so that a handler of a
// plain event can tell when it has been handed one.

namespace services {

class AdEventArgs {
  public:
    virtual ~AdEventArgs() = default;
};

}  // namespace services
