#pragma once
// The secret key of this installation, which signs and verifies the ID tokens of the local Google-account
// provider. Made at random on first use and kept in the data directory, readable by its owner only
// (0600). It is never logged.

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/engine/Log.h"

namespace services {

class InstallationKey {
  public:
    using Bytes = std::array<unsigned char, 32>;

    InstallationKey(std::filesystem::path file, engine::Log& log);
    // The key, read or made on the first call; thread-safe. Throws std::system_error when the file
    // cannot be read or written.
    const Bytes& Get();

  private:
    Bytes LoadOrCreate();

    std::filesystem::path file_;
    engine::Log& log_;
    std::mutex mutex_;
    std::optional<Bytes> key_;
};

}  // namespace services
