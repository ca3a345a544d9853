#pragma once
// The downloaded player pictures of the leaderboard's rows, as sprites: the whole picture, pivot in the
// middle, 100 pixels a world unit. Every load downloads every picture again; rows of one address that
// show the same picture share one sprite. All pictures together stay within a memory budget; a
// picture is let go as soon as no row shows it, so closing the panel (its rows go) frees them all.
// A copy of the owning component starts with none: pictures belong to the rows they were given to.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/LazyImage.h"
#include "platform/render/Sprite.h"
#include "platform/services/Picture.h"
#include "platform/ui/UiImage.h"

class LeaderboardPictures {
  public:
    // Every such sprite's name starts with this, followed by the address.
    static constexpr const char* kNamePrefix = "LeaderboardPicture ";
    static constexpr float kPixelsPerUnit = 100;
    static constexpr std::size_t kBudgetBytes = 16 * 1024 * 1024;

    LeaderboardPictures() = default;
    LeaderboardPictures(const LeaderboardPictures&) : LeaderboardPictures() {}
    LeaderboardPictures& operator=(const LeaderboardPictures&) = delete;
    // A row still showing a picture gets back the sprite it had before.
    ~LeaderboardPictures();

    // Shows the picture downloaded from `url` on `image`; false, and the image left as it is, when the
    // budget has no room for it.
    bool Show(const std::string& url, const services::Picture& picture, engine::UiImage& image);
    // Lets go of the pictures that no row shows any more.
    void ReleaseUnshown();
    // The bytes of the pictures kept.
    std::size_t Bytes() const;
    std::size_t Count() const { return pictures_.size(); }
    // True for a sprite made here.
    static bool IsDownloaded(const engine::Sprite& sprite);

  private:
    struct Shown {
        engine::Ref<engine::UiImage> image;
        const engine::Sprite* before = nullptr;
    };
    struct Kept {
        std::string url;
        std::unique_ptr<engine::LazyImage> image;
        std::unique_ptr<engine::Sprite> sprite;
        std::size_t bytes = 0;
        std::vector<Shown> shownBy;
    };

    Kept* Find(const std::string& url, const services::Picture& picture);
    Kept& Add(const std::string& url, const services::Picture& picture);

    std::list<Kept> pictures_;
};
