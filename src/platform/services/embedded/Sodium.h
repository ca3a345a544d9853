#pragma once
// libsodium must be initialised once before use; every class that uses it calls Sodium::Init first.

namespace services {

class Sodium {
  public:
    // Initialises libsodium (thread-safe, idempotent); throws std::runtime_error when it cannot.
    static void Init();
};

}  // namespace services
