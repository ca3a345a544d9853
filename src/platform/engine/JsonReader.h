#pragma once
// The one reader of JSON text that comes from outside the process: files, replies, script lines. It
// refuses, with a reason, what no document of ours looks like but what could exhaust memory or time:
// nesting deeper than kMaxDepth, a text (member value or name) longer than kMaxTextBytes, a number
// beyond a double, text that is not valid UTF-8. Parsing keeps its own stack, so a deep document
// costs no recursion; numbers are checked into their field's type when read (JsonRecord::CheckedNumber).
//
//   std::string error;
//   std::optional<engine::JsonValue> value = engine::JsonReader::Parse(text, error);

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Objects keep their members in the order they were written.
using JsonValue = nlohmann::ordered_json;

class JsonReader {
  public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxTextBytes = 1024 * 1024;

    // The document, or nothing with the reason in `error`.
    static std::optional<JsonValue> Parse(std::string_view text, std::string& error);
};

}  // namespace engine
