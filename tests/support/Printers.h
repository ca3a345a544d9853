#pragma once
// How test failures print the engine's value types.

#include <ostream>

#include "platform/engine/Math.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine
