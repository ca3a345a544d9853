#pragma once
// The realtime database over its REST interface: GET, PUT and DELETE of "PATH.json" with the signed-in
// user's ID token as ?auth=, queries as orderBy and limitToFirst. The server answers a query with an
// unordered object, so the children are put in the database's order here (ChildOrder). A refused token
// is refreshed and the request sent once more; a refusal by the rules faults with PermissionDenied, no
// answer with NetworkError, anything else with OperationFailed, each with a text that says what
// happened. Requests run on the transport's thread in issue order, so writes land in the order issued.

#include <memory>

#include "platform/services/Database.h"
#include "platform/services/Promise.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/RestAuth.h"
#include "platform/services/rest/RestCall.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class RestDatabase final : public Database {
  public:
    RestDatabase(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport, RestAuth& auth,
                 const HostedConfig& config);

  protected:
    Task<DataSnapshot> Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                            std::optional<std::size_t> limit) override;
    Task<void> Write(const DatabasePath& path, Json value) override;

  private:
    using MakeRequest = std::function<HttpRequest(const std::string& idToken)>;

    // The coroutines take their arguments by value: a call outlives the caller's arguments.
    RestCall<void> ReadCall(Promise<DataSnapshot> promise, DatabasePath path, std::optional<ChildOrder> order,
                            std::optional<std::size_t> limit);
    RestCall<void> WriteCall(Promise<void> promise, DatabasePath path, Json value);
    // Sends the request that `make` builds for an ID token (empty when nobody is signed in), again
    // with a refreshed token when the server refuses the first.
    RestCall<HttpReply> SendWithToken(MakeRequest make);
    std::string Url(const DatabasePath& path, const std::string& idToken, const std::string& query) const;

    RestTransport& transport_;
    RestAuth& auth_;
    std::string root_;
    std::string namespace_;
};

}  // namespace services
