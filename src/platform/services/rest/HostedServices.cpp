/*
 * Assembles the hosted services, with the transport, the downloads and the sign-in flow chosen for
 * browser or desktop at compile time. Authentication, database and Google sign-in share one
 * transport, and the database also takes the authentication client. Destruction first stops the
 * worker and the transport, while the parts they use still exist.
 */
#include "platform/services/rest/HostedServices.h"

#ifdef __EMSCRIPTEN__
#include "platform/services/embedded/FetchHttp.h"
#include "platform/services/rest/FetchTransport.h"
#include "platform/services/rest/PageGoogleSignIn.h"
#else
#include "platform/services/embedded/CurlHttp.h"
#include "platform/services/rest/CurlTransport.h"
#endif

namespace services {

namespace {

#ifdef __EMSCRIPTEN__
using Transport = FetchTransport;
using Downloads = FetchHttp;
#else
using Transport = CurlTransport;
using Downloads = CurlHttp;
#endif

// Only the desktop's branch uses the options, hence the maybe_unused.
std::unique_ptr<GoogleSignIn> MakeGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher,
                                               RestTransport& transport, const HostedConfig& config,
                                               const std::filesystem::path& dataDirectory, engine::Log& log,
                                               [[maybe_unused]] LoopbackGoogleSignIn::Options options) {
#ifdef __EMSCRIPTEN__
    return std::make_unique<PageGoogleSignIn>(std::move(dispatcher), transport, config, dataDirectory, log);
#else
    return std::make_unique<LoopbackGoogleSignIn>(std::move(dispatcher), transport, config, dataDirectory,
                                                  log, std::move(options));
#endif
}

}  // namespace

// Members are initialised in the order the class declares them: transport_ must stay ahead of the
// clients that take it, and auth_ ahead of database_.
HostedServices::HostedServices(const HostedConfig& config, const std::filesystem::path& dataDirectory,
                               engine::Log& log, LoopbackGoogleSignIn::Options google)
    : dependencies_(TaskDispatcher(), dataDirectory, log),
      transport_(std::make_unique<Transport>()),
      auth_(TaskDispatcher(), *transport_, config, dataDirectory, log),
      database_(TaskDispatcher(), *transport_, auth_, config),
      google_(MakeGoogleSignIn(TaskDispatcher(), *transport_, config, dataDirectory, log, std::move(google))),
      http_(std::make_unique<Downloads>(TaskDispatcher())) {}

HostedServices::~HostedServices() {
    // The worker runs game continuations that may use the backends: stop it before they go. The
    // transport's calls use the clients, which go before it: it finishes first.
    TaskDispatcher()->StopWorker();
    // The desktop finishes its queued calls here; the browser drops them.
    transport_->Stop();
}

}  // namespace services
