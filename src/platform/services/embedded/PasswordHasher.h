#pragma once
// Passwords are kept only as salted Argon2id hashes (libsodium's crypto_pwhash_str): the hash string
// holds the algorithm, its cost and the salt. Slow by design: call from a worker thread.

#include <cstddef>
#include <string>

namespace services {

class PasswordHasher {
  public:
    struct Cost {
        unsigned long long operations;
        std::size_t memoryBytes;
        // The cost for accounts on a device (libsodium's interactive limits).
        static Cost Interactive();
        // The lowest cost libsodium allows; for tests only.
        static Cost Minimum();
    };

    explicit PasswordHasher(Cost cost);
    // A new salted hash of the password; throws std::runtime_error when memory runs out.
    std::string Hash(const std::string& password) const;
    // True when the hash is one this hasher makes: Argon2id at its own cost. Any other (raised costs
    // would make a check run for minutes) is not to be checked.
    bool Accepts(const std::string& hash) const;
    // True when the password matches the hash.
    bool Verify(const std::string& hash, const std::string& password) const;

  private:
    Cost cost_;
};

}  // namespace services
