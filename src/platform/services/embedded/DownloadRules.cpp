/*
 * Checks an address's scheme and words the error for a failed download; the two functions share no
 * state.
 */
#include "platform/services/embedded/DownloadRules.h"

#include "platform/services/embedded/PrintableText.h"

namespace services {

namespace {
constexpr std::size_t kMaxUrlInMessages = 200;
}  // namespace

bool DownloadRules::HasWebScheme(std::string_view url) {
    std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return scheme == "http" || scheme == "https";
}

Error DownloadRules::Failure(const std::string& url, const std::string& reason, int code) {
    return Error::General("Download of " + PrintableText::Of(url, kMaxUrlInMessages) + " failed: " + reason,
                          code);
}

}  // namespace services
