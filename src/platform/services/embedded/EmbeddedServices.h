#pragma once
// The default set of services: everything on the device, working offline, kept in one data directory.
// The database's write rule keeps each player's records (the trees "users" and "userssolitare", keyed by
// user id) writable by that player only, as the hosted database's rules would.

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/embedded/FetchHttp.h"
#else
#include "platform/services/embedded/CurlHttp.h"
#endif
#include "platform/services/embedded/EmbeddedAuth.h"
#include "platform/services/embedded/EmbeddedDatabase.h"
#include "platform/services/embedded/EmbeddedDependencyCheck.h"
#include "platform/services/embedded/EmbeddedGoogleSignIn.h"
#include "platform/services/embedded/InstallationKey.h"

namespace services {

class EmbeddedServices final : public Services {
  public:
    // Nothing is read or written before the first request, except the remembered user.
    EmbeddedServices(const std::filesystem::path& dataDirectory, engine::Log& log);
    // Finishes the writes still queued; continuations not yet run are dropped.
    ~EmbeddedServices() override;

    DependencyCheck& Dependencies() override { return dependencies_; }
    Auth& DefaultAuth() override { return auth_; }
    Database& DefaultDatabase() override { return database_; }
    GoogleSignIn& DefaultGoogleSignIn() override { return google_; }
    Http& DefaultHttp() override { return http_; }

    // The Google-account provider with its script and chooser hooks, for tests, scripts and the window.
    EmbeddedGoogleSignIn& GoogleAccounts() { return google_; }
    // The database itself, for fixtures written as its owner (see EmbeddedDatabase::SetAsOwner).
    EmbeddedDatabase& LocalDatabase() { return database_; }
    // Delays every later database and authentication request, so that tests see tasks pending.
    void SetLatency(std::chrono::milliseconds latency);

  private:
    std::shared_ptr<InstallationKey> key_;
    EmbeddedDependencyCheck dependencies_;
    EmbeddedAuth auth_;
    EmbeddedDatabase database_;
    EmbeddedGoogleSignIn google_;
#ifdef __EMSCRIPTEN__
    FetchHttp http_;  // the page's fetch: the browser has no libcurl
#else
    CurlHttp http_;
#endif
};

}  // namespace services
