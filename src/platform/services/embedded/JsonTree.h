#pragma once
// Reading and replacing a node of a JSON tree by path, keeping the tree in the database's stored form:
// removing a node also removes the objects it leaves empty.

#include "platform/services/DatabasePath.h"
#include "platform/services/Json.h"

namespace services {

class JsonTree {
  public:
    // The node at `path`, or null when there is none.
    static Json Find(const Json& root, const DatabasePath& path);
    // Replaces the node at `path` with `value` (stored form; null removes it), creating the objects on
    // the way and replacing leaves that stand in it.
    static void Replace(Json& root, const DatabasePath& path, Json value);
};

}  // namespace services
