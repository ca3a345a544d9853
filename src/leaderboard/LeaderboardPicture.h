#pragma once
// A downloaded player picture as a sprite: the whole picture, pivot in the middle, 100 pixels a world
// unit. Sprites live for the whole run (see Resources), and every load of the leaderboard downloads
// every picture again, so a picture that comes back unchanged from the same address reuses its sprite.

#include <string>

#include "platform/engine/Resources.h"
#include "platform/services/Picture.h"

class LeaderboardPicture {
  public:
    // Every such sprite's name starts with this, followed by the address.
    static constexpr const char* kNamePrefix = "LeaderboardPicture ";
    static constexpr float kPixelsPerUnit = 100;

    static const engine::Sprite* ToSprite(engine::Resources& resources, const std::string& url,
                                          const services::Picture& picture);
    // True for a sprite made by ToSprite.
    static bool IsDownloaded(const engine::Sprite& sprite);
};
