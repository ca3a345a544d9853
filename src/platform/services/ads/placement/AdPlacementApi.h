#pragma once
// The web's ad placement API for games as the placement provider drives it: one configuration, ad
// breaks of a kind at natural pauses of play, and banner slots. The page's glue implements it; the
// tests put a recorder in its place. Every answer comes back later, through AdPlacementProvider::Reply,
// never from within the call that asked.

#include <optional>
#include <string>
#include <string_view>

namespace services {

// The kinds of break the game places: before it loads, as a new game starts, and between games.
enum class AdBreakType { Preroll, Start, Next };

// How a break ended, as the API reports it; anything it adds later reads as Other.
enum class AdBreakStatus {
    Viewed,
    Dismissed,
    NotReady,
    Timeout,
    Error,
    NoAdPreloaded,
    FrequencyCapped,
    Ignored,
    Invalid,
    Other
};

// The API's own names: "preroll", "start", "next".
std::string_view AdBreakTypeName(AdBreakType type);
// The API's name of a status ("viewed", "noAdPreloaded", ...), and the status of a name.
std::string_view AdBreakStatusName(AdBreakStatus status);
AdBreakStatus ParseAdBreakStatus(std::string_view name);

// A banner slot: the ad slot's id, and where the slot goes. The page draws the game's screen letterboxed,
// so the slot is placed in screen pixels, along the bottom of the screen of this size, and the page
// scales it as it scales the screen.
struct BannerSlot {
    std::string slot;
    int height = 0;
    int screenWidth = 0, screenHeight = 0;
};

class AdPlacementApi {
  public:
    virtual ~AdPlacementApi() = default;

    // Loads the library and configures it once; answered by Ready or LibraryFailed.
    virtual void Configure() = 0;
    // Asks for a break; answered by BreakStarted and BreakEnded around an ad that shows, then always
    // BreakDone. `name` names the placement in the network's reports.
    virtual void Break(int id, AdBreakType type, const std::string& name) = 0;
    // Puts a banner slot on the page and asks for its ad; answered by BannerFilled or BannerUnfilled,
    // later BannerOpened and BannerClosed around a press.
    virtual void PlaceBanner(int id, const BannerSlot& banner) = 0;
    virtual void ShowBanner(int id, bool shown) = 0;
    virtual void RemoveBanner(int id) = 0;
};

// One answer of the API.
struct AdPlacementReply {
    enum class Kind {
        Ready,
        LibraryFailed,
        BreakStarted,
        BreakEnded,
        BreakDone,
        BannerFilled,
        BannerUnfilled,
        BannerOpened,
        BannerClosed
    };
    Kind kind = Kind::Ready;
    int id = 0;                                   // the break's or banner's; 0 for the library's
    AdBreakStatus status = AdBreakStatus::Other;  // BreakDone only
};

// The page's names of the answers ("ready", "breakDone", "bannerFilled", ...); none for another.
std::optional<AdPlacementReply::Kind> ParseReplyKind(std::string_view name);

}  // namespace services
