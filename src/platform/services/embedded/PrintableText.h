#pragma once
// Outside text (an address, a server's answer) as it may appear in an error text or a log line:
// control characters replaced, the length capped.

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

class PrintableText {
  public:
    // The first `cap` bytes with every control character replaced, and "..." when some were cut.
    static std::string Of(std::string_view text, std::size_t cap, char replacement = '?');
};

}  // namespace services
