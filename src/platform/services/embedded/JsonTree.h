#pragma once
// Reading and replacing a node of a JSON tree by the keys below it, keeping the tree in the database's
// stored form: removing a node also removes the objects it leaves empty. Neither recurses, so a long
// path costs no stack.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/Json.h"

namespace services {

class JsonTree {
  public:
    using Keys = std::vector<std::string>;

    // The node at keys[from..] below `root`, or null when there is none.
    static Json Find(const Json& root, const Keys& keys, std::size_t from);
    // Replaces the node at keys[from..] with `value` (stored form; null removes it), creating the objects
    // on the way and replacing leaves that stand in it.
    static void Replace(Json& root, const Keys& keys, std::size_t from, Json value);
};

}  // namespace services
