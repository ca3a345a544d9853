#pragma once
// Picture downloads with libcurl, all on one thread of their own that runs the transfers side by side
// (curl's multi interface), then decodes. The addresses come from other players' records, so only http
// and https are accepted, for redirects too; a body above the size cap or a transfer above the time cap
// is cut off. Every failure ends the task faulted with a text that says what went wrong. Nothing of curl
// is loaded and no thread runs before the first download.

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/Http.h"
#include "platform/services/Promise.h"

namespace services {

class CurlHttp final : public Http {
  public:
    struct Limits {
        std::size_t maxBytes = 4 * 1024 * 1024;
        std::chrono::milliseconds timeout = std::chrono::seconds(10);  // for the whole transfer
        int maxDimension = 4096;                                       // pixels on a side
        int maxShownSide = 256;  // pixels on a side after decoding: a leaderboard row shows no more
    };

    CurlHttp(std::shared_ptr<Dispatcher> dispatcher, Limits limits);
    explicit CurlHttp(std::shared_ptr<Dispatcher> dispatcher);
    // Cancels the downloads still running and joins the download thread.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    Task<Picture> DownloadPicture(const std::string& url) override;

  private:
    struct Transfer;

    // Loads curl, makes the transfer group and starts the download thread, the first time; with mutex_
    // held. Throws std::runtime_error when curl cannot be had.
    void StartOnce();
    void Loop();
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int result) const;

    std::shared_ptr<Dispatcher> dispatcher_;
    Limits limits_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header so that no caller includes curl; set once
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> queued_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services
