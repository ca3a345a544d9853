#pragma once
// The order in which a query returns the children of a node, as the hosted realtime database defines
// it. Ordered by a child: children lacking that child first, then false, true, numbers ascending,
// strings in ascending byte order, objects last; ties by key. Keys order as 32-bit integers first
// (numerically), then as strings. A REST backend needs the same: the hosted service's REST answers
// carry query results unordered.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/DatabasePath.h"
#include "platform/services/Json.h"

namespace services {

class ChildOrder {
  public:
    // Children ordered by their key.
    ChildOrder() = default;
    // Children ordered by the value at this path below each child.
    explicit ChildOrder(DatabasePath child) : child_(std::move(child)) {}

    // The child path the children are ordered by; none when they go by key.
    const std::optional<DatabasePath>& Child() const { return child_; }
    // The node with its children in this order, cut to the first `limit`; a leaf stays as it is.
    Json Apply(const Json& node, std::optional<std::size_t> limit) const;

    // Where a child stands in the order of its value at the child path: its rank (0 missing, 1 false,
    // 2 true, 3 number, 4 string, 5 object) and, for numbers and strings, the value compared within it.
    struct Place {
        int rank;
        const Json* value;
    };
    Place PlaceOf(const Json& child) const;
    // The 32-bit integer a key spells in canonical form ("7", "-12"; not "07", "+1", "-0"): such keys
    // order first, numerically.
    static std::optional<std::int32_t> IntegerKey(const std::string& key);

  private:
    bool Before(const std::string& key, const Json& value, const std::string& otherKey,
                const Json& otherValue) const;
    static bool KeyBefore(const std::string& a, const std::string& b);

    std::optional<DatabasePath> child_;
};

}  // namespace services
