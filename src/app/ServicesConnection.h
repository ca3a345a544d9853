#pragma once
// Joins the services to the engine's frame loop: their main-thread queue is pumped once a frame, and
// every post to it (and every end of a task) wakes the loop, so that a window asleep with nothing to
// draw takes a service's answer at once. The connection must end before the engine does: its end cuts
// the wake-up, which the services' threads may otherwise still run.

namespace engine {
class Engine;
}

namespace services {
class Services;
}

class ServicesConnection {
  public:
    ServicesConnection(engine::Engine& engine, services::Services& services);
    ~ServicesConnection();
    ServicesConnection(const ServicesConnection&) = delete;
    ServicesConnection& operator=(const ServicesConnection&) = delete;

  private:
    services::Services& services_;
};
