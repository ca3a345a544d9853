/*
 * Answers each request either with the injected fault or with what the upstream server returns,
 * and records the path of both kinds for the counts. Tests change the fault and the rewrite while
 * server threads are handling requests, so these and the paths are guarded by one mutex. Handle
 * copies what it needs under the lock and releases it before it sleeps, goes upstream or runs the
 * rewrite, so a long delay blocks neither the tests nor other requests.
 */
#include "platform/services/rest/FaultProxy.h"

#include <algorithm>
#include <thread>

namespace services::testing {

FaultProxy::FaultProxy(const std::string& upstream) {
    std::size_t colon = upstream.rfind(':');
    upstreamHost_ = upstream.substr(0, colon);
    upstreamPort_ = std::stoi(upstream.substr(colon + 1));
    // Created after the host and port are set, because its handlers read them.
    server_ = std::make_unique<LocalHttpServer>([this](httplib::Server& server) {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        const char* pattern = R"(/.*)";
        server.Get(pattern, handler);
        server.Post(pattern, handler);
        server.Put(pattern, handler);
        server.Patch(pattern, handler);
        server.Delete(pattern, handler);
    });
}

void FaultProxy::Inject(Fault fault) {
    std::lock_guard lock(mutex_);
    fault_ = std::move(fault);
}

void FaultProxy::Clear() {
    std::lock_guard lock(mutex_);
    fault_.reset();
}

void FaultProxy::SetRewrite(Rewrite rewrite) {
    std::lock_guard lock(mutex_);
    rewrite_ = std::move(rewrite);
}

int FaultProxy::Requests() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(paths_.size());
}

int FaultProxy::Requests(const std::string& pathPart) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(paths_.begin(), paths_.end(), [&](const std::string& path) {
        return path.find(pathPart) != std::string::npos;
    }));
}

void FaultProxy::Handle(const httplib::Request& request, httplib::Response& response) {
    std::optional<Fault> fault;
    Rewrite rewrite;
    {
        std::lock_guard lock(mutex_);
        paths_.push_back(request.path);
        fault = fault_;
        rewrite = rewrite_;
        // The copy above is taken before the count goes down, so with times = 2 this request and
        // the next get the fault and the third is forwarded. A value not above zero is never
        // counted down and lasts until Clear or another Inject.
        if (fault_ && fault_->times > 0 && --fault_->times == 0) fault_.reset();
    }
    if (fault) {
        std::this_thread::sleep_for(fault->delay);
        response.status = fault->status;
        response.set_content(fault->body, fault->contentType);
        return;
    }
    httplib::Client upstream(upstreamHost_, upstreamPort_);
    upstream.set_url_encode(false);  // the target is sent on as it arrived
    httplib::Headers headers;
    std::string contentType = request.get_header_value("Content-Type");
    std::string target = request.target;
    httplib::Result result = upstream.send([&] {
        httplib::Request forwarded;
        forwarded.method = request.method;
        forwarded.path = target;
        forwarded.body = request.body;
        if (!contentType.empty()) forwarded.set_header("Content-Type", contentType);
        return forwarded;
    }());
    // No answer came from upstream at all, which the client sees as a 502 with an empty body.
    if (!result) {
        response.status = 502;
        return;
    }
    response.status = result->status;
    std::string body = result->body;
    // The rewrite gets the path without the query, though the forwarded target includes it.
    if (rewrite) rewrite(request.path, body);
    response.set_content(body, result->get_header_value("Content-Type"));
}

}  // namespace services::testing
