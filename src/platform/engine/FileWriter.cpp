/*
 * Turns each write or removal into a job and performs the jobs one at a time, on one thread or,
 * without threads, inside the call itself. Hand fills the queue, Run takes jobs from its front,
 * and Perform makes the text and replaces the file with the mutex released. The mutex guards the
 * queue, the path under way and the stop flag. One condition variable signals both new work and
 * finished work, so Run, Flush and Forget each recheck their own condition.
 */
#include "platform/engine/FileWriter.h"

#include <algorithm>
#include <exception>
#include <system_error>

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
    Update update = [path, text = std::move(text)](const WriteFile& write) { return write(path, text()); };
    Hand({path, std::move(update), std::move(failure)}, false);
}

void FileWriter::Write(const std::filesystem::path& path, Update update, std::string failure) {
    Hand({path, std::move(update), std::move(failure)}, false);
}

void FileWriter::Remove(const std::filesystem::path& path, std::string failure) {
    Update remove = [path](const WriteFile&) {
        std::error_code ec;
        // remove returns false without an error when the file is missing, so only a set error code
        // counts as a failure.
        if (!std::filesystem::remove(path, ec) && ec) return FileWrite(FileError{ec.value(), ec.message()});
        return FileWrite();
    };
    Hand({path, std::move(remove), std::move(failure)}, true);
}

void FileWriter::Hand(Job job, bool last) {
    if constexpr (!kOwnThread) return Perform(job);
    {
        std::lock_guard lock(mutex_);
        auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Job& waiting) { return waiting.path == job.path; });
        // With A and B waiting, a new text for A takes A's slot and goes before B; a removal of A
        // drops that text and goes behind B.
        if (same != waiting_.end() && !last) {
            *same = std::move(job);
        } else {
            if (same != waiting_.end()) waiting_.erase(same);
            waiting_.push_back(std::move(job));
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void FileWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job under way has already left it.
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void FileWriter::Forget(const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    std::erase_if(waiting_, [&](const Job& j) { return j.path == path; });
    // An empty writing_ differs from every path, so this passes at once when nothing is being
    // written.
    changed_.wait(lock, [&] { return writing_ != path; });
}

void FileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Stopping alone does not end the loop; the queue must be empty too, so waiting jobs are
        // still performed.
        if (waiting_.empty()) return;
        Job job = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        // Set under the same lock as the erase, so Flush never sees the job in neither place.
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
        if (const FileWrite written = job.update(write_); !written)
            log_.Error(job.failure + written.error().message);
    } catch (const std::exception& e) {
        // Nothing may end the thread: the file stays as it was, and the next text tries again.
        log_.Error(job.failure + e.what());
    }
}

}  // namespace engine
