/*
 * Translates between the placement enums and the text names that the page uses. Two constant
 * tables serve the lookups: the statuses are searched in both directions, the replies only from
 * name to kind. Unknown text is treated differently in each: a status falls back to Other, while a
 * reply gives no value.
 */
#include "platform/services/ads/placement/AdPlacementApi.h"

#include <array>
#include <cstddef>
#include <utility>

namespace services {

namespace {
// The row count is part of the type, so adding a status means changing both. Both searches stop at
// the first match, so values and names must stay unique.
constexpr std::array<std::pair<AdBreakStatus, std::string_view>, 10> kStatusNames{{
    {AdBreakStatus::Viewed, "viewed"},
    {AdBreakStatus::Dismissed, "dismissed"},
    {AdBreakStatus::NotReady, "notReady"},
    {AdBreakStatus::Timeout, "timeout"},
    {AdBreakStatus::Error, "error"},
    {AdBreakStatus::NoAdPreloaded, "noAdPreloaded"},
    {AdBreakStatus::FrequencyCapped, "frequencyCapped"},
    {AdBreakStatus::Ignored, "ignored"},
    {AdBreakStatus::Invalid, "invalid"},
    {AdBreakStatus::Other, "other"},
}};

using Kind = AdPlacementReply::Kind;
constexpr std::array<std::pair<Kind, std::string_view>, 9> kReplyNames{{
    {Kind::Ready, "ready"},
    {Kind::LibraryFailed, "libraryFailed"},
    {Kind::BreakStarted, "breakStarted"},
    {Kind::BreakEnded, "breakEnded"},
    {Kind::BreakDone, "breakDone"},
    {Kind::BannerFilled, "bannerFilled"},
    {Kind::BannerUnfilled, "bannerUnfilled"},
    {Kind::BannerOpened, "bannerOpened"},
    {Kind::BannerClosed, "bannerClosed"},
}};
}  // namespace

std::string_view AdBreakTypeName(AdBreakType type) {
    switch (type) {
        case AdBreakType::Preroll:
            return "preroll";
        case AdBreakType::Start:
            return "start";
        case AdBreakType::Next:
            return "next";
    }
    // Reached only by a value outside the enumerators, since the switch has a case for each of
    // them.
    return "next";
}

std::string_view AdBreakStatusName(AdBreakStatus status) {
    for (const auto& [s, name] : kStatusNames)
        if (s == status) return name;
    return "other";
}

AdBreakStatus ParseAdBreakStatus(std::string_view name) {
    for (const auto& [status, n] : kStatusNames)
        if (n == name) return status;
    return AdBreakStatus::Other;
}

std::optional<AdPlacementReply::Kind> ParseReplyKind(std::string_view name) {
    for (const auto& [kind, n] : kReplyNames)
        if (n == name) return kind;
    // Kind has no catch-all member, so the caller has to deal with an unknown name itself.
    return std::nullopt;
}

}  // namespace services
