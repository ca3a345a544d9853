#pragma once
// Downloads over HTTP. Addresses may come from other players' records: a backend accepts only http and
// https, caps size and time, and reports every other outcome as a fault with a clear text.

#include <string>

#include "platform/services/Picture.h"
#include "platform/services/Task.h"

namespace services {

class Http {
  public:
    virtual ~Http() = default;
    // Downloads and decodes the picture (PNG, JPEG, ...) at an http or https address.
    virtual Task<Picture> DownloadPicture(const std::string& url) = 0;
};

}  // namespace services
