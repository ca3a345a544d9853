#include "platform/services/ads/placement/WebAdPlacement.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/ads/placement/AdPlacementProvider.h"
#include "platform/services/ads/placement/PageAdsChoice.h"

// The page's answers are written into these buffers and then announced, so that no JavaScript needs
// the module's allocator. Names and statuses are short words; longer ones are cut and then unknown.
namespace {
constexpr int kWordSize = 64;
char replyKind[kWordSize];
char replyStatus[kWordSize];
services::AdPlacementProvider* pageProvider = nullptr;  // the one provider the page answers
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE char* solitaire_ad_reply_kind() { return replyKind; }
EMSCRIPTEN_KEEPALIVE char* solitaire_ad_reply_status() { return replyStatus; }
EMSCRIPTEN_KEEPALIVE void solitaire_ad_reply(int id) {
    std::optional<services::AdPlacementReply::Kind> kind = services::ParseReplyKind(replyKind);
    if (!pageProvider || !kind) return;
    pageProvider->Reply(services::AdPlacementReply{*kind, id, services::ParseAdBreakStatus(replyStatus)});
}
}

// clang-format off
EM_JS(void, solitaire_ads_connect, (), {
    solitaireAds.connect(function(kind, id, status) {
        stringToUTF8(kind, _solitaire_ad_reply_kind(), 64);
        stringToUTF8(status, _solitaire_ad_reply_status(), 64);
        _solitaire_ad_reply(id);
    });
});
EM_JS(int, solitaire_ads_setting, (const char* name, char* out, int size), {
    var value = (typeof solitaireAds === "object" && solitaireAds[UTF8ToString(name)]) || "";
    stringToUTF8(String(value), out, size);
    return lengthBytesUTF8(String(value));
});
EM_JS(void, solitaire_ads_configure, (), { solitaireAds.configure(); });
EM_JS(void, solitaire_ads_break, (int id, const char* type, const char* name), {
    solitaireAds.adBreak(id, UTF8ToString(type), UTF8ToString(name));
});
EM_JS(void, solitaire_ads_place_banner, (int id, const char* slot, int height, int width, int screenHeight), {
    solitaireAds.placeBanner(id, UTF8ToString(slot), height, width, screenHeight);
});
EM_JS(void, solitaire_ads_show_banner, (int id, int shown), { solitaireAds.showBanner(id, shown !== 0); });
EM_JS(void, solitaire_ads_remove_banner, (int id), { solitaireAds.removeBanner(id); });
// clang-format on

namespace services {

namespace {

class PageAdPlacement final : public AdPlacementApi {
  public:
    // Owned by the provider: once it goes, the page's late answers reach nobody.
    ~PageAdPlacement() override { pageProvider = nullptr; }
    void Configure() override { solitaire_ads_configure(); }
    void Break(int id, AdBreakType type, const std::string& name) override {
        solitaire_ads_break(id, std::string(AdBreakTypeName(type)).c_str(), name.c_str());
    }
    void PlaceBanner(int id, const BannerSlot& banner) override {
        solitaire_ads_place_banner(id, banner.slot.c_str(), banner.height, banner.screenWidth,
                                   banner.screenHeight);
    }
    void ShowBanner(int id, bool shown) override { solitaire_ads_show_banner(id, shown ? 1 : 0); }
    void RemoveBanner(int id) override { solitaire_ads_remove_banner(id); }
};

// A setting of the page's ads; "" when the page has none (no ads.js) or one too long to be real.
std::string PageSetting(const char* name) {
    char value[kWordSize];
    int length = solitaire_ads_setting(name, value, kWordSize);
    return length < kWordSize ? std::string(value) : std::string(static_cast<std::size_t>(length), '?');
}

}  // namespace

std::unique_ptr<AdsProvider> CreatePageAdsProvider(engine::Engine& engine) {
    if (ChoosePageAds(PageSetting("publisherId"), engine.log()) != PageAds::Placement) return nullptr;
    auto provider = std::make_unique<AdPlacementProvider>(
        engine, std::make_unique<PageAdPlacement>(), AdPlacementSettings{PageSetting("bannerSlot"), true});
    pageProvider = provider.get();
    solitaire_ads_connect();
    return provider;
}

}  // namespace services
