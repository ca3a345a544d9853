#pragma once
// What every picture download checks and says, whichever transport carries it (libcurl on the desktop,
// the page's fetch in the browser): only http and https addresses, and failures that name the address.

#include <string>
#include <string_view>

#include "platform/services/Error.h"

namespace services {

struct DownloadRules {
    // Whether the address starts with http:// or https:// (in any case).
    static bool HasWebScheme(std::string_view url);
    // "Download of URL failed: REASON", the address shortened and made printable.
    static Error Failure(const std::string& url, const std::string& reason, int code = 0);
};

}  // namespace services
