#pragma once
// Reads the JSON text of data files and stored values: nesting deeper than kMaxDepth is refused, so that
// nothing later recurses without bound, and objects are built in linear time however many members they
// have (the ordered objects' own lookups would make a wide object quadratic). Members keep their order;
// a repeated name keeps its first place and its last value.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Json.h"

namespace services {

class StoredJson {
  public:
    static constexpr std::size_t kMaxDepth = 64;

    // The value, or nothing with the reason in `error`.
    static std::optional<Json> Parse(std::string_view text, std::string& error);
};

}  // namespace services
