#include "platform/engine/JsonReader.h"

namespace engine {

namespace {

// Builds the value as nlohmann's own parser does, and stops at the first member beyond the limits.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<JsonValue> {
    using Base = nlohmann::detail::json_sax_dom_parser<JsonValue>;

  public:
    BoundedBuilder(JsonValue& result, std::string& error) : Base(result, false), error_(error) {}

    bool start_object(std::size_t elements) { return Deeper() && Base::start_object(elements); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t elements) { return Deeper() && Base::start_array(elements); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    bool key(JsonValue::string_t& text) { return Fits(text) && Base::key(text); }
    bool string(JsonValue::string_t& text) { return Fits(text) && Base::string(text); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        error_ = ex.what();
        return false;
    }

  private:
    bool Deeper() {
        if (++depth_ <= JsonReader::kMaxDepth) return true;
        error_ = "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
        return false;
    }
    bool Fits(const JsonValue::string_t& text) {
        if (text.size() <= JsonReader::kMaxTextBytes) return true;
        error_ = "a text of " + std::to_string(text.size()) + " bytes, above the " +
                 std::to_string(JsonReader::kMaxTextBytes) + " accepted";
        return false;
    }

    std::string& error_;
    std::size_t depth_ = 0;
};

}  // namespace

std::optional<JsonValue> JsonReader::Parse(std::string_view text, std::string& error) {
    JsonValue result;
    std::string reason;
    BoundedBuilder builder(result, reason);
    if (!JsonValue::sax_parse(text.begin(), text.end(), &builder) || !reason.empty()) {
        error = reason.empty() ? "not JSON" : reason;
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
