/*
 * Hands the write to the engine's AtomicFile and throws any error text it returns, with the code
 * io_error whatever the cause.
 */
#include "platform/services/embedded/AtomicFile.h"

#include <system_error>

#include "platform/engine/AtomicFile.h"

namespace services {

void AtomicFile::Write(const std::filesystem::path& file, std::string_view content, mode_t mode) {
    if (std::optional<std::string> error = engine::AtomicFile::Write(file, content, mode))
        throw std::system_error(std::make_error_code(std::errc::io_error), *error);
}

}  // namespace services
