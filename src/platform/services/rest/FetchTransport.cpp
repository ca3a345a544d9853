/*
 * Sends requests through the browser's fetch and resumes the waiting call when the answer is in.
 * Queue and Advance keep one call running at the front of the deque; Begin notes where its reply
 * goes and which coroutine waits, then starts the fetch. The page reports to
 * solitaire_rest_answer, Answer looks the transport up by id, and Resume fills the reply and
 * continues the call. Only numbers identify transport and request in the page, so a late answer
 * can be recognised and dropped.
 */
#include "platform/services/rest/FetchTransport.h"

#include <emscripten.h>

#include <cstdlib>

// The page's half: one fetch with the limits, its answer handed to solitaire_rest_answer.
// clang-format off
EM_JS(void, solitaire_rest_send, (unsigned transport, unsigned request, const char* method, const char* url,
                                  const char* headers, const char* body, int timeoutMs, int maxBytes), {
    // Never within this call: the request's caller has not yet suspended.
    var answer = function(outcome, status, bytes, text) {
        setTimeout(function() { deliver(outcome, status, bytes, text); }, 0);
    };
    var deliver = function(outcome, status, bytes, text) {
        var data = bytes || new TextEncoder().encode(text || "");
        // At least one byte is asked for, since malloc of 0 may return null. solitaire_rest_answer
        // frees the block.
        var pointer = _malloc(Math.max(data.length, 1));
        HEAPU8.set(data, pointer);
        _solitaire_rest_answer(transport, request, outcome, status, pointer, data.length);
    };
    var target = UTF8ToString(url);
    var init = {method: UTF8ToString(method), headers: {}, redirect: "manual", credentials: "omit",
                cache: "no-store"};
    UTF8ToString(headers).split("\n").forEach(function(line) {
        // The first colon divides, so "X: a:b" gives the value "a:b". The empty line after the
        // last newline has no colon and is skipped.
        var colon = line.indexOf(":");
        if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (init.method !== "GET" && init.method !== "DELETE") init.body = UTF8ToString(body);
    var scheme = "";
    try { scheme = new URL(target).protocol; } catch (e) {}
    if (scheme !== "http:" && scheme !== "https:") {
        // The first argument is a value of FetchTransport::Outcome; the two lists of numbers must
        // stay in step.
        answer(3, 0, null, "only http and https addresses are allowed");
        return;
    }
    var abort = new AbortController();
    init.signal = abort.signal;
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; abort.abort(); }, timeoutMs);
    var failed = function(error) {
        // The timer's abort rejects the fetch or the read under way, and both end here; the flag
        // tells it from a network error.
        clearTimeout(timer);
        if (timedOut) answer(1, 0, null, "");
        else answer(3, 0, null, "the server could not be reached (" + String(error && error.message || error) + ")");
    };
    fetch(target, init).then(function(response) {
        // With redirect "manual", fetch hides the redirect's real status and reports 0, so it
        // cannot be passed on as an answer.
        if (response.type === "opaqueredirect") {
            clearTimeout(timer);
            answer(3, 0, null, "the server answered with a redirect, which is not followed");
            return;
        }
        // This only saves a needless download: the header may be absent or give the compressed
        // size, so pump counts the bytes as well.
        var declared = Number(response.headers.get("Content-Length") || 0);
        if (declared > maxBytes) {
            clearTimeout(timer);
            abort.abort();
            answer(2, 0, null, "");
            return;
        }
        var reader = response.body.getReader();
        var parts = [];
        var size = 0;
        var pump = function() {
            return reader.read().then(function(step) {
                if (step.done) {
                    clearTimeout(timer);
                    var whole = new Uint8Array(size);
                    var at = 0;
                    parts.forEach(function(part) { whole.set(part, at); at += part.length; });
                    answer(0, response.status, whole, null);
                    return;
                }
                // Counted before the chunk is kept: with a cap of 100, chunks of 60 and 50 make
                // 110, and the second is never stored.
                size += step.value.length;
                if (size > maxBytes) {
                    clearTimeout(timer);
                    abort.abort();
                    answer(2, 0, null, "");
                    return;
                }
                parts.push(step.value);
                // Returning the promise chains the reads, so an error halfway through the body
                // still reaches failed.
                return pump();
            });
        };
        return pump();
    }).catch(failed);
});
// clang-format on

namespace services {

namespace {

std::string HeaderLines(const std::vector<std::string>& headers) {
    std::string lines;
    // The page splits at the newline, so a header must not contain one.
    for (const std::string& header : headers) lines += header + "\n";
    return lines;
}

}  // namespace

FetchTransport::FetchTransport(Limits limits) : RestTransport(limits), live_(this) {}

FetchTransport::FetchTransport() : FetchTransport(Limits()) {}

FetchTransport::~FetchTransport() = default;

void FetchTransport::Stop() {
    // Later calls are refused, and the zero makes Resume ignore a late answer, which must not
    // touch reply_ and waiting_ of a dropped call.
    stopped_ = true;
    request_ = 0;
    calls_.clear();
}

void FetchTransport::Queue(RestCall<void> call) {
    if (stopped_) return;
    calls_.push_back(std::move(call));
    // A size above 1 means that another call is running; Advance gets to this one when that is
    // done.
    if (calls_.size() == 1) Advance();
}

void FetchTransport::Advance() {
    while (!calls_.empty()) {
        RestCall<void>& call = calls_.front();
        if (!call.Done()) {
            if (request_ != 0) return;  // waits for an answer
            call.Start();
            if (!call.Done()) return;
        }
        call.Result();
        calls_.pop_front();
    }
}

bool FetchTransport::Begin(const HttpRequest& request, HttpReply& reply,
                           engine::coro::coroutine_handle<> waiting) {
    static unsigned lastRequest = 0;
    request_ = ++lastRequest;
    reply_ = &reply;
    waiting_ = waiting;
    const Limits& limits = TransferLimits();
    // The page converts the C strings during this call, so the temporary header text may go right
    // after it.
    solitaire_rest_send(live_.Id(), request_, request.method.c_str(), request.url.c_str(),
                        HeaderLines(request.headers).c_str(), request.body.c_str(),
                        static_cast<int>(limits.timeout.count()), static_cast<int>(limits.maxBytes));
    return true;
}

void FetchTransport::Answer(unsigned transport, unsigned request, Outcome outcome, long status,
                            std::string body) {
    if (FetchTransport* live = LiveById<FetchTransport>::Find(transport))
        live->Resume(request, outcome, status, std::move(body));
}

void FetchTransport::Resume(unsigned request, Outcome outcome, long status, std::string body) {
    if (request == 0 || request != request_) return;  // abandoned
    // Cleared before the call resumes, because it may send its next request at once and Begin then
    // stores a new number here.
    request_ = 0;
    HttpReply& reply = *reply_;
    switch (outcome) {
        case Outcome::Answered:
            reply.status = status;
            reply.body = std::move(body);
            break;
        case Outcome::TimedOut:
            reply.failure = TimedOut();
            break;
        case Outcome::TooLarge:
            reply.failure = TooLarge();
            break;
        case Outcome::Failed:
            reply.failure = std::move(body);
            break;
    }
    // The handle is taken out first: Begin may set waiting_ again during resume, and clearing it
    // afterwards would lose the new one.
    std::exchange(waiting_, {}).resume();
    Advance();
}

}  // namespace services

extern "C" EMSCRIPTEN_KEEPALIVE void solitaire_rest_answer(unsigned transport, unsigned request, int outcome,
                                                           int status, char* data, int size) {
    // Copied and freed before the lookup, so the page's block does not leak when the transport is
    // gone.
    std::string body(data, static_cast<std::size_t>(size));
    std::free(data);
    services::FetchTransport::Answer(
        transport, request, static_cast<services::FetchTransport::Outcome>(outcome), status, std::move(body));
}
