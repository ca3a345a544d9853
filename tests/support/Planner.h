#pragma once
// A greedy player for end-to-end tests: reads the dump of the table and chooses the next gesture as a
// script line. In order of preference: send a card home (a tap), move the face-up part of a column to
// another column when that turns a card up or frees a column for a waiting king, play the waste's top
// card to a column, or tap the stock. It gives up ("") when a whole pass through the stock brought
// nothing.

#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

class Planner {
  public:
    std::string Next(const nlohmann::ordered_json& state);

  private:
    int drawsWithoutPlay_ = 0;
};

}  // namespace test_support
