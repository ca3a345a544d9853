#pragma once
// One row of the leaderboard panel: rank, picture, name and best time. The fields point at the row's
// own parts, so a copy of the row template points at the copy's parts.

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class LeaderboardUserObject : public engine::Behaviour<LeaderboardUserObject> {
  public:
    engine::Ref<engine::Text> kullanicisiralama;  // rank, 1-based
    engine::Ref<engine::UiImage> kullanicifoto;   // picture, once downloaded
    engine::Ref<engine::Text> kullaniciadi;       // name
    engine::Ref<engine::Text> kullanicizaman;     // best time, "mm:ss:fff"

    void RemapReferences(const engine::ReferenceMap& copies) override;
};
