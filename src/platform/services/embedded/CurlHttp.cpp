/*
 * Callers queue transfers under the mutex and wake a single download thread, which alone drives
 * curl's transfer group. That thread takes the queue, runs the transfers together and settles each
 * promise in Finish, where the picture is also decoded. The group and the thread are made by the
 * first download with an accepted address, and the destructor stops the thread before it frees the
 * group.
 */
#include "platform/services/embedded/CurlHttp.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "platform/services/TransferFailure.h"
#include "platform/services/embedded/CappedBody.h"
#include "platform/services/embedded/CurlLibrary.h"
#include "platform/services/embedded/DownloadRules.h"
#include "platform/services/embedded/PictureDecoder.h"

namespace services {

namespace {

// A long because curl_easy_setopt is variadic and reads this option as one.
constexpr long kMaxRedirects = 5;

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

const CurlLibrary& Curl() { return CurlLibrary::Get(); }

bool HasWebScheme(std::string_view url) { return DownloadRules::HasWebScheme(url); }

// The code stays 0 unless the server answered with an HTTP status outside 200 to 299.
Error DownloadError(const std::string& url, const std::string& reason, int code = 0) {
    return DownloadRules::Failure(url, reason, code);
}

}  // namespace

// One download, from queue to result. Curl keeps pointers to body and error, so a Transfer must
// stay at its address; it is handed on by unique_ptr and cannot be copied.
struct CurlHttp::Transfer {
    Transfer(std::string address, Promise<Picture> result, std::size_t limit)
        : url(std::move(address)), promise(std::move(result)), body(limit) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    std::string url;
    Promise<Picture> promise;
    CURL* easy = nullptr;
    CappedBody body;
    char error[CURL_ERROR_SIZE] = {};

    // A handle that joined the group must have left it before this runs; Loop sees to that.
    ~Transfer() {
        if (easy != nullptr) Curl().easyCleanup(easy);
    }

    // Prepares the easy handle; false when curl refuses an option.
    bool Configure(std::chrono::milliseconds timeout) {
        const CurlLibrary& curl = Curl();
        easy = curl.easyInit();
        if (easy == nullptr) return false;
        // Stops at the first refused option, leaving the handle to the destructor. The size option
        // can act only on a length known to curl; CappedBody::Receive enforces the cap on the
        // bytes that arrive. NOSIGNAL keeps curl's timeouts from using signals, which do not suit
        // a threaded program.
        return curl.easySetopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count())) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body.maxBytes)) ==
                   CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &CappedBody::Receive) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_WRITEDATA, &body) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_ERRORBUFFER, error) == CURLE_OK &&
               curl.easySetopt(easy, CURLOPT_USERAGENT, "solitaire") == CURLE_OK;
    }
};

CurlHttp::CurlHttp(std::shared_ptr<Dispatcher> dispatcher, Limits limits)
    : dispatcher_(std::move(dispatcher)), limits_(limits) {}

// multi_ also marks that the start was made. If curl cannot be loaded it stays null, so the next
// download tries again.
void CurlHttp::StartOnce() {
    if (multi_ != nullptr) return;
    multi_ = Curl().multiInit();
    if (multi_ == nullptr) throw std::runtime_error("libcurl could not make a transfer group");
    thread_ = std::thread([this] { Loop(); });
}

CurlHttp::CurlHttp(std::shared_ptr<Dispatcher> dispatcher) : CurlHttp(std::move(dispatcher), Limits()) {}

// The order matters: the flag is set before the wakeup so that the loop sees it, and the group is
// freed only after the join, when no thread uses it.
CurlHttp::~CurlHttp() {
    if (multi_ == nullptr) return;  // never started
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Curl().multiWakeup(Multi(multi_));
    thread_.join();
    Curl().multiCleanup(Multi(multi_));
}

Task<Picture> CurlHttp::DownloadPicture(const std::string& url) {
    if (!HasWebScheme(url)) {
        return Promise<Picture>::Faulted(dispatcher_,
                                         DownloadError(url, "only http and https addresses are allowed"));
    }
    auto transfer = std::make_unique<Transfer>(url, Promise<Picture>(dispatcher_), limits_.maxBytes);
    // Taken before the transfer is queued, as the download thread may finish and destroy it at
    // once.
    Task<Picture> task = transfer->promise.GetTask();
    {
        std::lock_guard lock(mutex_);
        try {
            StartOnce();
        } catch (const std::runtime_error& e) {
            transfer->promise.SetException(DownloadError(url, e.what()));
            return task;
        }
        queued_.push_back(std::move(transfer));
    }
    // Without this, a new download could wait out the loop's poll, up to a second.
    Curl().multiWakeup(Multi(multi_));
    return task;
}

void CurlHttp::Loop() {
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> starting;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short: callers can queue more while this batch is set up.
            starting.swap(queued_);
        }
        for (std::unique_ptr<Transfer>& transfer : starting) {
            if (!transfer->Configure(limits_.timeout)) {
                transfer->promise.SetException(DownloadError(transfer->url, "libcurl refused the request"));
                continue;
            }
            Curl().multiAddHandle(Multi(multi_), transfer->easy);
            CURL* easy = transfer->easy;
            // Keyed by the easy handle, by which curl reports a finished transfer.
            running.emplace(easy, std::move(transfer));
        }
        int active = 0;
        Curl().multiPerform(Multi(multi_), &active);
        int left = 0;
        while (CURLMsg* message = Curl().multiInfoRead(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = running.find(message->easy_handle);
            Curl().multiRemoveHandle(Multi(multi_), message->easy_handle);
            Finish(*it->second, message->data.result);
            running.erase(it);
        }
        // Sleeps until a socket is ready, a wakeup comes or 1000 ms pass.
        Curl().multiPoll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    // Handles leave the group before the Transfers in `running` clean them up.
    for (auto& [easy, transfer] : running) Curl().multiRemoveHandle(Multi(multi_), easy);
    // `running` and the deque of queued transfers go now: their promises end as cancelled.
    std::lock_guard lock(mutex_);
    queued_.clear();
}

// Settles the promise exactly once, testing the specific causes before the general one. The size
// comes first because a body cut off by Receive reaches curl as a mere write error, which would
// hide the reason.
void CurlHttp::Finish(Transfer& transfer, int result) const {
    const std::string& url = transfer.url;
    auto code = static_cast<CURLcode>(result);
    if (transfer.body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        transfer.promise.SetException(
            DownloadError(url, TransferFailure::TooLarge("the picture", limits_.maxBytes)));
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        transfer.promise.SetException(
            DownloadError(url, TransferFailure::TimedOut("complete answer", limits_.timeout)));
        return;
    }
    if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        transfer.promise.SetException(DownloadError(url, "it leads to an address other than http or https"));
        return;
    }
    if (code != CURLE_OK) {
        // Curl's own message for this transfer is the more precise; the general text serves when
        // the buffer is empty.
        std::string reason = transfer.error[0] != '\0' ? transfer.error : Curl().easyStrerror(code);
        transfer.promise.SetException(DownloadError(url, reason));
        return;
    }
    long status = 0;
    Curl().easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // Curl counts any complete HTTP answer as success, so a 404 gets this far and must be turned
    // down here; its error carries the code 404.
    if (status < 200 || status >= 300) {
        transfer.promise.SetException(
            DownloadError(url, "HTTP status " + std::to_string(status), static_cast<int>(status)));
        return;
    }
    // Decoding runs on the download thread, so the other transfers wait meanwhile.
    try {
        transfer.promise.SetResult(
            PictureDecoder::Decode(transfer.body.data, limits_.maxDimension, limits_.maxShownSide));
    } catch (const std::runtime_error& e) {
        transfer.promise.SetException(DownloadError(url, e.what()));
    }
}

}  // namespace services
