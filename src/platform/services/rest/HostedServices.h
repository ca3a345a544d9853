#pragma once
// The hosted services over their REST interfaces: authentication, the realtime database and Google
// sign-in on one transport (one thread, one pool of connections), picture downloads as with the
// embedded set. The data directory keeps the sign-ins (see RestAuth and LoopbackGoogleSignIn).

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/embedded/CurlHttp.h"
#include "platform/services/embedded/EmbeddedDependencyCheck.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/LoopbackGoogleSignIn.h"
#include "platform/services/rest/RestAuth.h"
#include "platform/services/rest/RestDatabase.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class HostedServices final : public Services {
  public:
    HostedServices(const HostedConfig& config, const std::filesystem::path& dataDirectory, engine::Log& log,
                   LoopbackGoogleSignIn::Options google = {});
    // Finishes the requests still queued; continuations not yet run are dropped.
    ~HostedServices() override;

    DependencyCheck& Dependencies() override { return dependencies_; }
    Auth& DefaultAuth() override { return auth_; }
    Database& DefaultDatabase() override { return database_; }
    GoogleSignIn& DefaultGoogleSignIn() override { return google_; }
    Http& DefaultHttp() override { return http_; }

  private:
    EmbeddedDependencyCheck dependencies_;  // the data directory must be writable for the sign-ins
    RestTransport transport_;
    RestAuth auth_;
    RestDatabase database_;
    LoopbackGoogleSignIn google_;
    CurlHttp http_;
};

}  // namespace services
