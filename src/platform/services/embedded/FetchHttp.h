#pragma once
// Picture downloads in the browser, through the page's fetch (emscripten's fetch API): the same rules
// and limits as CurlHttp's on the desktop. Only http and https addresses are asked for; the browser
// follows redirects among those alone. An answer above the size cap, past the time cap, with a status
// other than 2xx or that is no picture ends the task faulted with a text that says so. The answers
// arrive on the main thread; nothing is fetched before the first download.

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/services/Http.h"
#include "platform/services/Promise.h"

namespace services {

class FetchHttp final : public Http {
  public:
    struct Limits {
        std::size_t maxBytes = 4 * 1024 * 1024;
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
        int maxDimension = 4096;
        int maxShownSide = 256;
    };

    FetchHttp(std::shared_ptr<Dispatcher> dispatcher, Limits limits)
        : dispatcher_(std::move(dispatcher)), limits_(limits) {}
    explicit FetchHttp(std::shared_ptr<Dispatcher> dispatcher) : FetchHttp(std::move(dispatcher), Limits{}) {}

    Task<Picture> DownloadPicture(const std::string& url) override;

  private:
    std::shared_ptr<Dispatcher> dispatcher_;
    Limits limits_;
};

}  // namespace services
