#pragma once
// Makes files' texts and replaces the files through AtomicFile on a thread of its own, so that a frame
// that saves only hands over what makes its text: neither the text nor the flush to disk, most of a
// save's time on a busy machine, is the frame's. Each file's latest text wins: one handed over while an
// earlier one for the same file still waits replaces it, so a writer that falls behind writes fewer,
// newer copies. Every write is atomic, so a process killed at
// any moment leaves the file as one of its writes left it (or as it was before the first).
//
// Flush waits until every text handed over is on disk: call it where the app may be ended soon after
// (the focus lost, the end of the game); the destructor does too. A failed write is logged; the next text
// for that file tries again. A removal waits for everything handed over before it, so that a file that
// stands for "not done yet" (the saved game) goes only once what records the end (the statistics) is
// written. The thread starts with the first text (in the browser, which gives the page no threads, each
// text is made and written at once). Every call but the writes themselves is the main thread's.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/AtomicFile.h"

namespace engine {

class Log;

class FileWriter {
  public:
    using WriteFile = std::function<FileWrite(const std::filesystem::path& path, std::string_view content)>;
    // Called on the writer's thread: it must read only what it owns (plain values, not the scene).
    using MakeText = std::function<std::string()>;
    // Called on the writer's thread for a file other processes change too: it takes the file's lock,
    // reads the file, merges into it and replaces it through `write` before it lets go of the lock.
    using Update = std::function<FileWrite(const WriteFile& write)>;

    // `write` replaces one file (AtomicFile::Write unless a test stands in for it).
    explicit FileWriter(Log& log, WriteFile write = nullptr);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // `failure` starts the log line of a failed write, the error follows it.
    void Write(const std::filesystem::path& path, MakeText text, std::string failure);
    void Write(const std::filesystem::path& path, Update update, std::string failure);
    // Removes the file (a missing one is no failure) once everything handed over before is written.
    void Remove(const std::filesystem::path& path, std::string failure);
    void Flush();
    // Drops the text that waits for the file and waits for a write of it under way, so that the caller
    // may remove or move the file and no text handed over earlier brings it back.
    void Forget(const std::filesystem::path& path);

  private:
    struct Job {
        std::filesystem::path path;
        Update update;
        std::string failure;
    };
    // `last`: the job goes behind every one waiting, not in the place of a waiting one for its file.
    void Hand(Job job, bool last);
    void Perform(const Job& job);
    void Run();

    Log& log_;
    WriteFile write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> waiting_;
    std::optional<std::filesystem::path> writing_;  // the file under way
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
