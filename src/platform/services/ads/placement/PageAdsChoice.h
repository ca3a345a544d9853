#pragma once
// Which ads a web page gets: the ad placement API's when the page names a publisher id, the game's own
// placeholders otherwise. A publisher id that is not one is logged and left alone, so a typing slip
// shows the placeholders rather than asking the network with a broken id.

#include <string_view>

namespace engine {
class Log;
}

namespace services {

enum class PageAds { Local, Placement };

// "ca-pub-" followed by digits, as the network issues them.
bool IsPublisherId(std::string_view text);
PageAds ChoosePageAds(std::string_view publisherId, engine::Log& log);

}  // namespace services
