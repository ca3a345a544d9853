#pragma once
// What a read asks for: a location, and optionally an order of its children and a limit.

#include <cstddef>
#include <optional>
#include <string>

namespace services {

struct QueryOptions {
    std::string path;                         // as the caller wrote it; validated by the database
    std::optional<std::string> orderByChild;  // a child path, "name" or "a/b"
    std::optional<std::size_t> limitToFirst;  // cut after ordering; without an order, children go by key
};

}  // namespace services
