/*
 * Downloads a picture through the browser's fetch and settles a promise from its callback.
 * DownloadPicture hands a heap-allocated Transfer to the fetch as user data, and Answered takes it
 * back, sorts the outcome into a failure text or a decoded picture, and frees both. The limits are
 * copied into the Transfer, so the callback does not need the FetchHttp object.
 */
#include "platform/services/embedded/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/services/TransferFailure.h"
#include "platform/services/embedded/DownloadRules.h"
#include "platform/services/embedded/PictureDecoder.h"

namespace services {

namespace {
// One download's state, from the request until its answer; the fetch's callbacks own it.
struct Transfer {
    std::string url;
    Promise<Picture> promise;
    FetchHttp::Limits limits;
};

void Answered(emscripten_fetch_t* fetch) {
    // Takes back the ownership released in DownloadPicture, so the Transfer is freed on return.
    // This must happen once per fetch.
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    const std::string& url = transfer->url;
    const FetchHttp::Limits& limits = transfer->limits;
    const auto size = static_cast<std::size_t>(fetch->numBytes);
    const unsigned short status = fetch->status;
    const std::string_view body(fetch->data, size);
    if (status == 0) {
        // No answer at all: the network, the time cap, or a refused redirect.
        transfer->promise.SetException(DownloadRules::Failure(
            url, TransferFailure::TimedOut("answer", limits.timeout) + ", or the address was refused"));
    } else if (status < 200 || status >= 300) {
        transfer->promise.SetException(
            DownloadRules::Failure(url, "HTTP status " + std::to_string(status), status));
    } else if (size > limits.maxBytes) {
        // The cap is inclusive: with the default limit, 4194304 bytes pass and one more fails.
        transfer->promise.SetException(
            DownloadRules::Failure(url, TransferFailure::TooLarge("the picture", limits.maxBytes)));
    } else {
        try {
            transfer->promise.SetResult(
                PictureDecoder::Decode(body, limits.maxDimension, limits.maxShownSide));
        } catch (const std::runtime_error& e) {
            transfer->promise.SetException(DownloadRules::Failure(url, e.what()));
        }
    }
    // Closing frees the memory that body points into, so it must follow the decoding.
    emscripten_fetch_close(fetch);
}
}  // namespace

Task<Picture> FetchHttp::DownloadPicture(const std::string& url) {
    if (!DownloadRules::HasWebScheme(url))
        return Promise<Picture>::Faulted(
            dispatcher_, DownloadRules::Failure(url, "only http and https addresses are allowed"));
    auto transfer = std::make_unique<Transfer>(Transfer{url, Promise<Picture>(dispatcher_), limits_});
    // The task is fetched while transfer still owns the promise; after release() below the pointer
    // is null.
    Task<Picture> task = transfer->promise.GetTask();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.timeout.count());
    // Both outcomes share one callback because Answered tells them apart by the status: a 404, for
    // example, arrives through onerror but still carries its number.
    attr.onsuccess = Answered;
    attr.onerror = Answered;
    attr.userData = transfer.release();
    emscripten_fetch(&attr, url.c_str());
    return task;
}

}  // namespace services
