/*
 * Gives out a key read from a file of hex digits, or draws a random one and writes it there when
 * the file is absent or does not spell a key. Get caches the result, so the file is not read again
 * once a load has succeeded. The mutex orders the threads of this process, the lock file orders
 * processes.
 */
#include "platform/services/embedded/InstallationKey.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/FileLock.h"
#include "platform/services/embedded/ReplaceFile.h"
#include "platform/services/embedded/Sodium.h"

namespace services {

namespace {

static_assert(sizeof(InstallationKey::Bytes) == crypto_auth_hmacsha256_KEYBYTES);

constexpr std::filesystem::perms kGroupOrOthers =
    std::filesystem::perms::group_all | std::filesystem::perms::others_all;

// The key spelled by the file's text (hex digits), or nothing when it does not spell one.
std::optional<InstallationKey::Bytes> Parse(const std::string& text) {
    InstallationKey::Bytes key{};
    std::size_t length = 0;
    // Digits and newlines are accepted, nothing else. 62 digits decode without error to 31 bytes,
    // so the length check is what refuses a short key.
    if (sodium_hex2bin(key.data(), key.size(), text.data(), text.size(), "\n", &length, nullptr) != 0 ||
        length != key.size()) {
        return std::nullopt;
    }
    return key;
}

}  // namespace

InstallationKey::InstallationKey(std::filesystem::path file, engine::Log& log)
    : file_(std::move(file)), log_(log) {}

const InstallationKey::Bytes& InstallationKey::Get() {
    std::lock_guard lock(mutex_);
    // Set once and not replaced, so the returned reference lasts as long as this object. When
    // loading throws, key_ stays empty and the next call tries again.
    if (!key_) key_ = LoadOrCreate();
    return *key_;
}

InstallationKey::Bytes InstallationKey::LoadOrCreate() {
    Sodium::Init();
    std::filesystem::path lockFile = file_;
    lockFile += ".lock";
    // Held from the existence check to the write; otherwise two processes starting together could
    // each make a key.
    engine::FileLock lock(lockFile);
    if (std::filesystem::exists(file_)) {
        if ((std::filesystem::status(file_).permissions() & kGroupOrOthers) != std::filesystem::perms::none) {
            std::filesystem::permissions(
                file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            log_.Warning("The sign-in key " + file_.string() + " was readable by others; made it private");
        }
        std::ifstream in(file_, std::ios::binary);
        // A file that cannot be opened may still hold a good key, so this throws instead of going
        // on to replace it.
        if (!in) throw std::system_error(errno, std::generic_category(), "Cannot read " + file_.string());
        std::ostringstream text;
        text << in.rdbuf();
        if (std::optional<Bytes> key = Parse(text.str())) return *key;
        log_.Error("The sign-in key " + file_.string() +
                   " is unreadable; made a new one (earlier tokens are void)");
    }
    Bytes key;
    crypto_auth_hmacsha256_keygen(key.data());
    // Two digits a byte and the closing NUL: 2 * 32 + 1 = 65.
    char hex[2 * sizeof(Bytes) + 1];
    sodium_bin2hex(hex, sizeof hex, key.data(), key.size());
    ReplaceFile(file_, std::string(hex) + "\n", 0600);
    sodium_memzero(hex, sizeof hex);
    return key;
}

}  // namespace services
