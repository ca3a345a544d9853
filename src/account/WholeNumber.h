#pragma once
// How the account screen reads a statistic (xp, kills, deaths) as a 32-bit whole number, from a field the
// player typed into and from a value stored in the database.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/services/Json.h"

class WholeNumber {
  public:
    // Decimal digits with at most one leading sign ("+" or "-"), blanks (spaces, tabs) around them allowed,
    // within the 32-bit range: " 12 ", "-7", "+007". Nothing for anything else: "", "1 2", "1,000", "1e3",
    // "12.0", "0x1F", digits beyond the range.
    static std::optional<std::int32_t> Parse(std::string_view text);
    // A stored value read through its text form: a whole number in range, a number without a fractional
    // part in range (12.0), or a text that Parse accepts. Nothing for every other value.
    static std::optional<std::int32_t> FromStored(const services::Json& value);
};
