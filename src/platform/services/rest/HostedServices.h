#pragma once
// The hosted services over their REST interfaces: authentication and the realtime database on one
// transport (one queue of calls; on the desktop one thread and one pool of connections, in the browser
// the page's fetch), Google sign-in, and picture downloads as with the embedded set. The data directory
// keeps the sign-ins (see RestAuth and OAuthGoogleSignIn). Google sign-in is LoopbackGoogleSignIn on the
// desktop and PageGoogleSignIn in the browser.

#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/services/Http.h"
#include "platform/services/Services.h"
#include "platform/services/embedded/EmbeddedDependencyCheck.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/LoopbackGoogleSignIn.h"
#include "platform/services/rest/RestAuth.h"
#include "platform/services/rest/RestDatabase.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class HostedServices final : public Services {
  public:
    // `google` is for the desktop's flow; the browser's popup needs none.
    HostedServices(const HostedConfig& config, const std::filesystem::path& dataDirectory, engine::Log& log,
                   LoopbackGoogleSignIn::Options google = {});
    // Finishes the requests still queued; continuations not yet run are dropped.
    ~HostedServices() override;

    DependencyCheck& Dependencies() override { return dependencies_; }
    Auth& DefaultAuth() override { return auth_; }
    Database& DefaultDatabase() override { return database_; }
    GoogleSignIn& DefaultGoogleSignIn() override { return *google_; }
    Http& DefaultHttp() override { return *http_; }

  private:
    EmbeddedDependencyCheck dependencies_;  // the data directory must be writable for the sign-ins
    std::unique_ptr<RestTransport> transport_;
    RestAuth auth_;
    RestDatabase database_;
    std::unique_ptr<GoogleSignIn> google_;
    std::unique_ptr<Http> http_;
};

}  // namespace services
