#pragma once
// What the hosted-services tests share: the servers, started once for the whole test program, a
// configuration pointing at them, and the clients made from it.

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/rest/CurlTransport.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/RestAuth.h"
#include "platform/services/rest/TestServers.h"
#include "support/ServicesTestSupport.h"

namespace services::testing {

using test_support::Await;
using test_support::FirstCauseCode;
using test_support::ReadFile;
using test_support::TempDir;

// The servers of this program's run; started at the first call, stopped when the program ends.
struct Servers {
    std::string authHost;      // "127.0.0.1:PORT"
    std::string oauthURL;      // "http://127.0.0.1:PORT"
    std::string databaseHost;  // "127.0.0.1:PORT", the database bridge
};
const Servers& SharedServers();

// A configuration of the hosted services pointing at the shared servers; the database requests go to
// `databaseHost`, "HOST:PORT", when given.
HostedConfig LocalConfig(const std::string& databaseHost = {});
// The same with the authentication requests sent to `authHost` instead.
HostedConfig ConfigWithAuthAt(const std::string& authHost);

// A unique e-mail address for one test, so that tests share the emulator without meeting.
std::string FreshEmail(const std::string& who);

// The fields every client test needs: a dispatcher, a transport and a data directory.
struct ClientRig {
    explicit ClientRig(RestTransport::Limits limits = {}) : transport(limits) {}
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    TempDir dir;
    engine::Log log;
    CurlTransport transport;
};

// Waits until the transport has run every job queued before this call.
inline void Drain(RestTransport& transport) {
    std::promise<void> done;
    transport.Run([&] { done.set_value(); });
    done.get_future().wait();
}

}  // namespace services::testing
