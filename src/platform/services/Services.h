#pragma once
// The set of services the game uses, and the queue through which their results reach the main thread.
// The app creates one set for the whole run (see ServicesFactory.h) and the frame loop pumps MainThread()
// once per frame. Busy() tells whether anything is still on its way, for tests and scripted play.

#include <memory>

#include "platform/services/Auth.h"
#include "platform/services/Database.h"
#include "platform/services/DependencyCheck.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/Http.h"
#include "platform/services/MainThreadQueue.h"

namespace services {

class Services {
  public:
    Services() : dispatcher_(std::make_shared<Dispatcher>()) {}
    virtual ~Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The start-up check of the services' needs on the device.
    virtual DependencyCheck& Dependencies() = 0;
    // The default authentication service.
    virtual Auth& DefaultAuth() = 0;
    // The default database.
    virtual Database& DefaultDatabase() = 0;
    // The Google-account sign-in component.
    virtual GoogleSignIn& DefaultGoogleSignIn() = 0;
    // Picture downloads.
    virtual Http& DefaultHttp() = 0;

    // The queue the frame loop pumps once per frame on the main thread.
    MainThreadQueue& MainThread() { return dispatcher_->MainThread(); }
    // True while a service task is pending or a continuation waits for (or runs in) a Pump.
    bool Busy() const { return dispatcher_->Busy(); }

  protected:
    const std::shared_ptr<Dispatcher>& TaskDispatcher() const { return dispatcher_; }

  private:
    std::shared_ptr<Dispatcher> dispatcher_;
};

}  // namespace services
