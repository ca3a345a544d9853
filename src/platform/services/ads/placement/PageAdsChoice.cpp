/*
 * Chooses between the placement network and the game's own ads from the page's publisher id. An
 * empty id means local ads without a word, a well-formed one the network, and anything else local
 * ads with a warning.
 */
#include "platform/services/ads/placement/PageAdsChoice.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace services {

namespace {
constexpr std::string_view kPrefix = "ca-pub-";
constexpr std::size_t kMaxDigits = 20;
}  // namespace

bool IsPublisherId(std::string_view text) {
    // Text shorter than the prefix is safe here: substr cuts its count to what is there, and the
    // comparison fails.
    if (text.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string_view digits = text.substr(kPrefix.size());
    // The prefix alone is refused, and so is a 21st digit.
    return !digits.empty() && digits.size() <= kMaxDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

PageAds ChoosePageAds(std::string_view publisherId, engine::Log& log) {
    if (publisherId.empty()) return PageAds::Local;
    if (IsPublisherId(publisherId)) return PageAds::Placement;
    // Only its length: the page's text goes to no log as it is.
    log.Warning("Ads: the page's publisher id (" + std::to_string(publisherId.size()) +
                " characters) is not \"ca-pub-\" and digits; the game's own ads are shown");
    return PageAds::Local;
}

}  // namespace services
