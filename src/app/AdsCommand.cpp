/*
 * Matches the rest of the line exactly, so extra blanks inside it lead to the usage error. The
 * load and fail forms only change the provider's settings.
 */
#include "app/AdsCommand.h"

#include "platform/services/ads/embedded/LocalAdsProvider.h"

std::string AdsCommand::operator()(const std::string& rest) const {
    using services::LoadAnswer;
    services::LocalAdsSettings& settings = ads_->settings();
    if (rest == "banner load")
        settings.bannerAnswer = LoadAnswer::Fill;
    else if (rest == "banner fail")
        settings.bannerAnswer = LoadAnswer::Fail;
    else if (rest == "interstitial load")
        settings.interstitialAnswer = LoadAnswer::Fill;
    else if (rest == "interstitial fail")
        settings.interstitialAnswer = LoadAnswer::Fail;
    else if (rest == "close") {
        // Closing and refreshing act at once, so unlike the settings they can fail when there is
        // nothing to act on.
        if (!ads_->CloseInterstitial()) return "ads close: no interstitial is showing";
    } else if (rest == "banner refresh") {
        if (!ads_->RefreshBanner()) return "ads banner refresh: there is no banner";
    } else {
        return "ads takes 'banner load|fail|refresh', 'interstitial load|fail' or 'close', not '" + rest +
               "'";
    }
    return "";
}
