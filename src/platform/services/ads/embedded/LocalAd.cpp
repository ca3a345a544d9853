/*
 * Forwards an ad's requests to the provider under the record's id, checking first that the
 * provider still lives. Once it is gone, or after Retire, requests do nothing and Loaded answers
 * false.
 */
#include "platform/services/ads/embedded/LocalAd.h"

#include "platform/services/ads/embedded/LocalAdsProvider.h"

namespace services {

LocalAd::LocalAd(LocalAdsProvider& provider, std::uint64_t id) : provider_(provider.self_), id_(id) {}

LocalAd::~LocalAd() { Retire(); }

LocalAdsProvider* LocalAd::provider() const {
    std::shared_ptr<LocalAdsProvider*> alive = provider_.lock();
    return alive ? *alive : nullptr;
}

void LocalAd::RequestLoad() {
    if (LocalAdsProvider* p = provider()) p->Load(id_);
}

bool LocalAd::Loaded() const {
    LocalAdsProvider* p = provider();
    return p && p->IsLoaded(id_);
}

void LocalAd::SetVisible(bool visible) {
    if (LocalAdsProvider* p = provider()) p->SetVisible(id_, visible);
}

void LocalAd::RequestShow() {
    if (LocalAdsProvider* p = provider()) p->ShowInterstitial(id_);
}

// May run twice, by request and from the destructor; the reset pointer makes the second run do
// nothing.
void LocalAd::Retire() {
    if (LocalAdsProvider* p = provider()) p->Forget(id_);
    provider_.reset();
}

}  // namespace services
