#pragma once
// A position as text and back, for tests and for reading a failure:
//
//   foundations 3 0 0 0          the ranks on top, clubs, hearts, spades, diamonds
//   column H4 C7 | D9 S8         face-down cards (lowest first) | the face-up run; seven lines
//   waste CA D2                  lowest first; its top is the last
//   stock H5 S3                  the next card drawn first
//
// Blank lines are skipped; a missing waste or stock line means that pile is empty.

#include <optional>
#include <string>
#include <string_view>

#include "solver/Position.h"

namespace solver {

std::string ToText(const Position& position);
// The position the text spells, or nothing (with the reason in `error`) when it spells none or an
// unsound one.
std::optional<Position> FromText(std::string_view text, std::string& error);

}  // namespace solver
