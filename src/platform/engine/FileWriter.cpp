#include "platform/engine/FileWriter.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kOwnThread = false;  // the page has no threads: each file is written at once
#else
constexpr bool kOwnThread = true;
#endif
}  // namespace

FileWriter::FileWriter(Log& log, WriteFile write) : log_(log), write_(std::move(write)) {
    if (!write_)
        write_ = [](const std::filesystem::path& path, std::string_view content) {
            return AtomicFile::Write(path, content);
        };
}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The thread writes what still waits before it ends.
    if (thread_.joinable()) thread_.join();
}

void FileWriter::Write(const std::filesystem::path& path, MakeText text, std::string failure) {
    if constexpr (!kOwnThread) return Perform({path, std::move(text), std::move(failure)});
    {
        std::lock_guard lock(mutex_);
        auto same =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.path == path; });
        if (same != waiting_.end()) {
            same->text = std::move(text);
            same->failure = std::move(failure);
        } else {
            waiting_.push_back({path, std::move(text), std::move(failure)});
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void FileWriter::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void FileWriter::Forget(const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    std::erase_if(waiting_, [&](const Job& j) { return j.path == path; });
    changed_.wait(lock, [&] { return writing_ != path; });
}

void FileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        Job job = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        writing_ = job.path;
        lock.unlock();
        Perform(job);
        lock.lock();
        writing_.reset();
        changed_.notify_all();
    }
}

void FileWriter::Perform(const Job& job) {
    try {
        if (const FileWrite written = write_(job.path, job.text()); !written)
            log_.Error(job.failure + written.error().message);
    } catch (const std::exception& e) {
        // Nothing may end the thread: the file stays as it was, and the next text tries again.
        log_.Error(job.failure + e.what());
    }
}

}  // namespace engine
