#pragma once
// The database tree as the next run of the app finds it in a data directory.

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/services/embedded/EmbeddedDatabase.h"

namespace test_support {

inline services::Json StoredTree(const std::filesystem::path& dataDir, const std::string& path = "") {
    engine::Log log;
    auto dispatcher = std::make_shared<services::Dispatcher>();
    services::EmbeddedDatabase db(dispatcher, dataDir, log);
    services::Task<services::DataSnapshot> read = db.GetReference(path).GetValueAsync();
    while (!read.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // needs no pump
    return read.IsCompletedSuccessfully() ? read.Result().Value() : services::Json("read failed");
}

}  // namespace test_support
