/*
 * Turns typed text and stored JSON values into 32-bit numbers, refusing whatever does not fit
 * instead of rounding or clamping it. Stored strings go through the same Parse as typed text.
 */
#include "account/WholeNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
constexpr std::string_view kBlanks = " \t";
}  // namespace

std::optional<std::int32_t> WholeNumber::Parse(std::string_view text) {
    std::size_t from = text.find_first_not_of(kBlanks);
    if (from == std::string_view::npos) return std::nullopt;
    text = text.substr(from, text.find_last_not_of(kBlanks) - from + 1);
    // from_chars takes a minus but no plus: the plus goes, and a digit must follow it.
    bool plus = text.front() == '+';
    if (plus) text.remove_prefix(1);
    // Without the digit test "+-5" would lose its plus and pass as -5.
    if (text.empty() || (plus && (text.front() < '0' || text.front() > '9'))) return std::nullopt;
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 10);
    // Parsing must use up the whole text: "1e3" stops after the 1 and is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<std::int32_t> WholeNumber::FromStored(const services::Json& value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Handled apart from signed values because 18446744073709551615 read as int64_t would become
    // -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n < Limits::min() || n > Limits::max()) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_number_float()) {
        double n = value.get<double>();
        // The range is tested before the cast, which is undefined for values that do not fit.
        if (!std::isfinite(n) || n != std::trunc(n) || n < Limits::min() || n > Limits::max())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_string()) return Parse(value.get_ref<const std::string&>());
    return std::nullopt;
}
