#pragma once
// The scripted-play command "ads ...", straight on the offline ads provider:
//   ads banner load|fail, ads interstitial load|fail   how every later load of that kind is answered
//   ads close                                          closes the interstitial on screen
//   ads banner refresh                                 loads the banner again, as the network refreshes it

#include <string>

namespace services {
class LocalAdsProvider;
}

class AdsCommand {
  public:
    explicit AdsCommand(services::LocalAdsProvider& ads) : ads_(&ads) {}
    // Runs the rest of the line; returns an error text, or "".
    std::string operator()(const std::string& rest) const;

  private:
    services::LocalAdsProvider* ads_;
};
