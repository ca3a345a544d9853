/*
 * Runs REST calls one after another on a worker thread, over a single libcurl handle. Queue hands
 * a call to the worker; its requests reach Begin, which performs the whole transfer and returns
 * false, so the call goes on without suspending. Perform reports the outcome in the HttpReply, as
 * a status and body or as a failure text. The handle has no lock: it is used on the worker and
 * freed once that thread has stopped.
 */
#include "platform/services/rest/CurlTransport.h"

#include <memory>
#include <stdexcept>

#include "platform/services/embedded/CappedBody.h"
#include "platform/services/embedded/CurlLibrary.h"

namespace services {

namespace {

const CurlLibrary& Curl() { return CurlLibrary::Get(); }

// libcurl does not copy the list given to CURLOPT_HTTPHEADER, so it must live until the transfer
// is over; the destructor then frees it on the early returns too.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() {
        if (list != nullptr) Curl().slistFreeAll(list);
    }
};

}  // namespace

CurlTransport::CurlTransport(Limits limits) : RestTransport(limits) {}

CurlTransport::CurlTransport() : CurlTransport(Limits()) {}

CurlTransport::~CurlTransport() {
    // A queued call may still use the handle, so the worker has to stop before the cleanup frees
    // it.
    worker_.Stop();
    if (easy_ != nullptr) Curl().easyCleanup(static_cast<CURL*>(easy_));
}

void CurlTransport::Queue(RestCall<void> call) {
    auto held = std::make_shared<RestCall<void>>(std::move(call));
    worker_.Run([held] {
        held->Start();  // never suspends: every request is answered before Begin returns
        held->Result();
    });
}

bool CurlTransport::Begin(const HttpRequest& request, HttpReply& reply, engine::coro::coroutine_handle<>) {
    reply = Perform(request);
    return false;
}

void* CurlTransport::Handle() {
    // A failure leaves easy_ null, so the next request tries again.
    if (easy_ == nullptr) {
        easy_ = Curl().easyInit();
        if (easy_ == nullptr) throw std::runtime_error("libcurl could not make a handle");
    }
    return easy_;
}

HttpReply CurlTransport::Perform(const HttpRequest& request) {
    HttpReply reply;
    CURL* easy = nullptr;
    try {
        easy = static_cast<CURL*>(Handle());
    } catch (const std::exception& e) {
        reply.failure = e.what();
        return reply;
    }
    const CurlLibrary& curl = Curl();
    curl.easyReset(easy);  // keeps the connections, forgets the last request's options

    CappedBody receiver(TransferLimits().maxBytes);
    HeaderList headers;
    for (const std::string& header : request.headers) {
        // A failed append returns null and leaves the old list intact. Storing the result straight
        // into the list would lose the headers already added.
        curl_slist* grown = curl.slistAppend(headers.list, header.c_str());
        if (grown == nullptr) {
            reply.failure = "out of memory for the request's headers";
            return reply;
        }
        headers.list = grown;
    }
    char error[CURL_ERROR_SIZE] = {};
    bool configured =
        curl.easySetopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_HTTPHEADER, headers.list) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(TransferLimits().timeout.count())) ==
            CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                        static_cast<long>(TransferLimits().connectTimeout.count())) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                        static_cast<curl_off_t>(TransferLimits().maxBytes)) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &CappedBody::Receive) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_WRITEDATA, &receiver) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_ERRORBUFFER, error) == CURLE_OK &&
        curl.easySetopt(easy, CURLOPT_USERAGENT, "solitaire") == CURLE_OK;
    // libcurl keeps only a pointer to the body, so the request must outlive easyPerform. The
    // explicit size lets the body hold zero bytes. POSTFIELDS implies POST, but CUSTOMREQUEST
    // still sends a PUT as PUT.
    if (configured && request.method != "GET" && request.method != "DELETE") {
        configured = curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                     static_cast<curl_off_t>(request.body.size())) == CURLE_OK &&
                     curl.easySetopt(easy, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK;
    }
    if (!configured) {
        reply.failure = "libcurl refused an option of the request";
        return reply;
    }
    CURLcode result = curl.easyPerform(easy);
    // The handle keeps pointers to this call's buffers: drop them before they go.
    curl.easySetopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    // The receiver's flag is tested before the result, because a transfer it breaks off shows up
    // in libcurl only as a write error.
    if (receiver.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        reply.failure = TooLarge();
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        reply.failure = TimedOut();
    } else if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every error; a zero first byte means that the
        // general text must do.
        reply.failure = error[0] != '\0' ? std::string(error) : std::string(curl.easyStrerror(result));
    } else {
        // An HTTP error such as 404 also ends here, as an answer with its status.
        curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
        reply.body = std::move(receiver.data);
    }
    return reply;
}

}  // namespace services
