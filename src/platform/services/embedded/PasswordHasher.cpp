/*
 * Makes and checks Argon2id hash strings at the cost given to the constructor. Verify works at the
 * cost written in the hash string, not at cost_, so a hash from outside should pass Accepts first.
 */
#include "platform/services/embedded/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/services/embedded/Sodium.h"

namespace services {

PasswordHasher::Cost PasswordHasher::Cost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHasher::Cost PasswordHasher::Cost::Minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(Cost cost) : cost_(cost) { Sodium::Init(); }

std::string PasswordHasher::Hash(const std::string& password) const {
    char hash[crypto_pwhash_STRBYTES];
    // The algorithm is fixed here because Accepts looks for its prefix.
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost_.operations, cost_.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("Hashing the password ran out of memory");
    }
    return hash;
}

bool PasswordHasher::Accepts(const std::string& hash) const {
    // The prefix test is needed because the rehash check also knows Argon2i strings. That check
    // gives 0 for matching costs, 1 for others and -1 for a malformed string, so only 0 is
    // accepted.
    return hash.rfind(crypto_pwhash_argon2id_STRPREFIX, 0) == 0 &&
           crypto_pwhash_str_needs_rehash(hash.c_str(), cost_.operations, cost_.memoryBytes) == 0;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) const {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace services
