#pragma once
// The database write rule for trees keyed by user id ("users", "userssolitare"): below such a tree a
// player may write only under their own id, as the authentication service's current user tells it.
// Writing a whole tree, or the root, would replace other players' records and is refused too. Paths
// outside those trees are not restricted.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/Auth.h"
#include "platform/services/DatabasePath.h"

namespace services {

class UserTreeWriteRule {
  public:
    // The auth must outlive the rule.
    UserTreeWriteRule(const Auth& auth, std::vector<std::string> userTrees)
        : auth_(&auth), userTrees_(std::move(userTrees)) {}

    // Why a write of the path is refused, or nothing when it is allowed.
    std::optional<std::string> operator()(const DatabasePath& path) const;

  private:
    const Auth* auth_;
    std::vector<std::string> userTrees_;
};

}  // namespace services
