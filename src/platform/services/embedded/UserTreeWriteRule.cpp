/*
 * Returns the reason for refusing a write, or nothing when it may proceed. Paths outside
 * userTrees_ pass without a signed-in user; within them the second key must equal the current
 * user's UserId.
 */
#include "platform/services/embedded/UserTreeWriteRule.h"

#include <algorithm>

namespace services {

std::optional<std::string> UserTreeWriteRule::operator()(const DatabasePath& path) const {
    const std::vector<std::string>& keys = path.Keys();
    if (keys.empty()) return "Permission denied: writing the root would replace every player's records";
    if (std::find(userTrees_.begin(), userTrees_.end(), keys[0]) == userTrees_.end()) return std::nullopt;
    // This has to precede the comparison below, which reads keys[1].
    if (keys.size() < 2)
        return "Permission denied: writing \"" + keys[0] + "\" would replace every player's records";
    std::optional<User> user = auth_->CurrentUser();
    if (!user) return "Permission denied: writing \"" + path.ToString() + "\" needs a signed-in user";
    if (user->UserId != keys[1]) {
        return "Permission denied: \"" + path.ToString() +
               "\" belongs to another user than the one signed in";
    }
    return std::nullopt;
}

}  // namespace services
