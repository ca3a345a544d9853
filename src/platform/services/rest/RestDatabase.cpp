/*
 * Reads and writes JSON values of the hosted database over HTTP. Read and Write each start a
 * coroutine on the transport and return the task of the promise it settles. Both coroutines send
 * through SendWithToken, which takes the ID token from RestAuth and has the request built anew for
 * each token. A reply that did not succeed becomes an error through Failure.
 */
#include "platform/services/rest/RestDatabase.h"

#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/Promise.h"
#include "platform/services/embedded/PrintableText.h"

namespace services {

namespace {

constexpr std::size_t kMaxQuotedBody = 120;

// The server's own explanation, {"error": "..."}, or the start of the body, made printable.
std::string Explanation(const std::string& body) {
    Json document = Json::parse(body, nullptr, false);
    std::string text = document.is_object() && document.contains("error") && document["error"].is_string()
                           ? document["error"].get<std::string>()
                           : body;
    return PrintableText::Of(text, kMaxQuotedBody, ' ');
}

// A 401 has two meanings here: with exactly "Permission denied" the database's rules refused the
// access, which a new token would not change; with any other text the token itself was refused.
bool RefusesToken(const HttpReply& reply) {
    return reply.Answered() && reply.status == 401 && Explanation(reply.body) != "Permission denied";
}

Error Failure(const std::string& what, const DatabasePath& path, const HttpReply& reply) {
    std::string where = what + " of \"" + path.ToString() + "\"";
    // Tested first, because the status and body below mean something only when the server
    // answered.
    if (!reply.Answered())
        return MakeDatabaseError(
            DatabaseErrorCode::NetworkError,
            where + " failed: the database could not be reached (" + *reply.failure + ")");
    std::string answer = " (HTTP " + std::to_string(reply.status) + ": " + Explanation(reply.body) + ")";
    if (reply.status == 401 || reply.status == 403)
        return MakeDatabaseError(DatabaseErrorCode::PermissionDenied,
                                 where + " was refused: permission denied" + answer);
    if (reply.status == 400 && Explanation(reply.body).find("Index not defined") != std::string::npos)
        return MakeDatabaseError(DatabaseErrorCode::OperationFailed,
                                 where + " failed: the database has no index for this order" + answer);
    return MakeDatabaseError(DatabaseErrorCode::OperationFailed, where + " failed" + answer);
}

// orderBy and limitToFirst as the REST interface spells them.
std::string QueryText(const std::optional<ChildOrder>& order, std::optional<std::size_t> limit) {
    // Without an order the limit is dropped too. A child "score" with limit 10 gives orderBy
    // "score", its quotes included and escaped, then &limitToFirst=10. The leading & is for Url to
    // remove.
    if (!order) return {};
    std::string orderBy = order->Child() ? Json(order->Child()->ToString()).dump() : std::string("\"$key\"");
    std::string text = "&orderBy=" + RestTransport::Escape(orderBy);
    if (limit) text += "&limitToFirst=" + std::to_string(*limit);
    return text;
}

}  // namespace

RestDatabase::RestDatabase(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport, RestAuth& auth,
                           const HostedConfig& config)
    : Database(std::move(dispatcher)),
      transport_(transport),
      auth_(auth),
      root_(config.databaseURL),
      namespace_(config.databaseNamespace) {}

std::string RestDatabase::Url(const DatabasePath& path, const std::string& idToken,
                              const std::string& query) const {
    // Each key is escaped on its own, so a slash inside a key cannot split the path. Keys a and b
    // with "&print=silent", no namespace and token T give a/b.json?print=silent&auth=T after the
    // root; substr drops the first &.
    std::string url = root_ + "/";
    for (std::size_t i = 0; i < path.Keys().size(); ++i) {
        if (i > 0) url += '/';
        url += RestTransport::Escape(path.Keys()[i]);
    }
    std::string parameters = query;
    if (!namespace_.empty()) parameters += "&ns=" + RestTransport::Escape(namespace_);
    if (!idToken.empty()) parameters += "&auth=" + RestTransport::Escape(idToken);
    if (parameters.empty()) return url + ".json";
    return url + ".json?" + parameters.substr(1);
}

RestCall<HttpReply> RestDatabase::SendWithToken(MakeRequest make) {
    // A token error does not stop the request: it goes out without auth and the server decides.
    // Only a refused token is refreshed, and only once. If the refresh fails, the first reply is
    // returned, so the caller still reports the server's refusal.
    RestAuth::Token token = co_await auth_.FreshToken(false);
    HttpReply reply = co_await transport_.Send(make(token.idToken));
    if (!RefusesToken(reply) || token.error) co_return reply;
    token = co_await auth_.FreshToken(true);
    if (token.error) co_return reply;
    co_return co_await transport_.Send(make(token.idToken));
}

Task<DataSnapshot> RestDatabase::Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                                      std::optional<std::size_t> limit) {
    Promise<DataSnapshot> promise(TaskDispatcher());
    transport_.Run(ReadCall(promise, path, order, limit));
    return promise.GetTask();
}

RestCall<void> RestDatabase::ReadCall(Promise<DataSnapshot> promise, DatabasePath path,
                                      std::optional<ChildOrder> order, std::optional<std::size_t> limit) {
    HttpReply reply = co_await SendWithToken([&](const std::string& idToken) {
        HttpRequest request;
        request.url = Url(path, idToken, QueryText(order, limit));
        return request;
    });
    if (!reply.Succeeded()) {
        promise.SetException(Failure("Read", path, reply));
        co_return;
    }
    Json value = Json::parse(reply.body, nullptr, false);
    // Only invalid JSON is discarded. The text null is a valid answer and gives a snapshot holding
    // null.
    if (value.is_discarded()) {
        promise.SetException(
            MakeDatabaseError(DatabaseErrorCode::OperationFailed, "Read of \"" + path.ToString() +
                                                                      "\" failed: the answer is not JSON (" +
                                                                      Explanation(reply.body) + ")"));
        co_return;
    }
    // Members of a JSON object have no guaranteed order, so the order and limit sent with the
    // query are applied here as well.
    if (order) value = order->Apply(value, limit);
    promise.SetResult(DataSnapshot(path.Key(), std::move(value)));
}

Task<void> RestDatabase::Write(const DatabasePath& path, Json value) {
    Promise<void> promise(TaskDispatcher());
    transport_.Run(WriteCall(promise, path, std::move(value)));
    return promise.GetTask();
}

RestCall<void> RestDatabase::WriteCall(Promise<void> promise, DatabasePath path, Json value) {
    HttpReply reply = co_await SendWithToken([&](const std::string& idToken) {
        HttpRequest request;
        // Writing null deletes the value and sends no body. The value stays in this frame, so a
        // repeat with a new token can send it again.
        request.method = value.is_null() ? "DELETE" : "PUT";
        request.url = Url(path, idToken, "&print=silent");  // no echo of the value written
        if (!value.is_null()) {
            request.headers = {"Content-Type: application/json"};
            request.body = value.dump();
        }
        return request;
    });
    if (reply.Succeeded()) {
        promise.SetResult();
    } else {
        promise.SetException(Failure("Write", path, reply));
    }
}

}  // namespace services
