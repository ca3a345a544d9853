#pragma once
// The shape in which the database keeps a value: no nulls inside objects, no empty objects (an empty
// object is no value), arrays stored as objects keyed "0", "1", ..., every key valid. Writing null or an
// empty object at a path removes what is there.

#include "platform/services/Json.h"

namespace services {

// The stored form of a value written by a caller; throws std::invalid_argument for an invalid key.
Json NormalizeDatabaseValue(const Json& value);
// True when a stored value counts as present (not null, not an empty object).
bool DatabaseValueExists(const Json& value);

}  // namespace services
