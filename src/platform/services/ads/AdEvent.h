#pragma once
// One event of an ad. Handlers run in the order they subscribed, with the ad and the event's argument.
// Only the provider raises events, and only on the main thread.

#include <functional>
#include <utility>
#include <vector>

namespace services {

template <class Sender, class Args>
class AdEvent {
  public:
    using Handler = std::function<void(Sender&, const Args&)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

    // Runs a copy of the list, so that a handler may subscribe more, or destroy the ad; a handler that
    // destroys the ad must be the last one to use the sender.
    void Raise(Sender& sender, const Args& args) const {
        std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) handler(sender, args);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace services
