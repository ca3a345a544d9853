// The writer off the frame: a text handed over returns at once while the disk is busy, the latest text
// waiting for a file wins, Flush waits for the disk, Forget keeps an earlier text from bringing a removed
// file back, a removal goes behind everything handed over before it, a failed write or text is logged
// and the next text tries again, and the end writes what still waits.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/FileWriter.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

using engine::FileWrite;
using engine::FileWriter;

namespace {

// Stands in for the disk: records each write, and holds the first one until it is let go.
class SlowDisk {
  public:
    FileWriter::WriteFile Writer() {
        return [this](const std::filesystem::path& path, std::string_view content) {
            std::unique_lock lock(mutex_);
            writes_.emplace_back(path.filename().string(), std::string(content));
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            ++finished_;
            const bool fail = !failures_.empty() && failures_.front();
            if (!failures_.empty()) failures_.erase(failures_.begin());
            return fail ? FileWrite(engine::FileError{28, "no space left"}) : FileWrite();
        };
    }
    void WaitForWrites(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return writes_.size() >= n; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void FailNext(std::vector<bool> which) { failures_ = std::move(which); }
    int Finished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }
    std::vector<std::pair<std::string, std::string>> Writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<std::string, std::string>> writes_;
    std::vector<bool> failures_;
    int finished_ = 0;
    bool open_ = false;
};

using Writes = std::vector<std::pair<std::string, std::string>>;

FileWriter::MakeText Text(std::string text) {
    return [text] { return text; };
}

// Hands the writer a first text and waits until the disk holds it, so that the next ones wait behind it.
void HoldFirstWrite(FileWriter& writer, SlowDisk& disk) {
    writer.Write("/data/game.json", Text("1"), "");
    disk.WaitForWrites(1);
}

}  // namespace

TEST(FileWriter, TextsReturnAtOnceWhileTheDiskIsBusyAndTheLatestWaitingForAFileWins) {
    engine::Log log;
    SlowDisk disk;
    FileWriter writer(log, disk.Writer());
    HoldFirstWrite(writer, disk);
    // The first write is held on the disk; these only wait, each file's latest replacing the one before.
    writer.Write("/data/game.json", Text("2"), "");
    writer.Write("/data/stats.json", Text("a"), "");
    writer.Write("/data/game.json", Text("3"), "");
    disk.Open();
    writer.Flush();
    EXPECT_EQ(disk.Writes(), (Writes{{"game.json", "1"}, {"game.json", "3"}, {"stats.json", "a"}}));
}

TEST(FileWriter, ForgetDropsTheWaitingTextAndWaitsForTheWriteUnderWay) {
    engine::Log log;
    SlowDisk disk;
    FileWriter writer(log, disk.Writer());
    HoldFirstWrite(writer, disk);
    writer.Write("/data/game.json", Text("2"), "");
    std::thread later([&disk] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        disk.Open();
    });
    writer.Forget("/data/game.json");
    EXPECT_EQ(disk.Finished(), 1) << "it returned once the write under way was over";
    later.join();
    writer.Flush();
    EXPECT_EQ(disk.Writes(), (Writes{{"game.json", "1"}})) << "the waiting text went";
}

TEST(FileWriter, AFailedWriteOrTextIsLoggedAndTheNextTextTriesAgain) {
    engine::Log log;
    SlowDisk disk;
    disk.FailNext({true, false});
    disk.Open();
    FileWriter writer(log, disk.Writer());
    const char* failure = "Cannot save the game: ";
    writer.Write(
        "/data/game.json", []() -> std::string { throw std::runtime_error("no text"); }, failure);
    writer.Flush();
    writer.Write("/data/game.json", Text("1"), failure);
    writer.Flush();
    writer.Write("/data/game.json", Text("2"), failure);
    writer.Flush();
    EXPECT_EQ(disk.Writes(), (Writes{{"game.json", "1"}, {"game.json", "2"}}));
    std::vector<std::string> lines;
    for (const engine::LogEntry& line : log.Entries()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Cannot save the game: no text",
                                               "Cannot save the game: no space left"}));
}

TEST(FileWriter, ItsEndWritesWhatStillWaitsToTheRealDisk) {
    test_support::TempDir dir;
    engine::Log log;
    {
        FileWriter writer(log);
        for (const char* text : {"one", "two", "three"})
            writer.Write(dir.path() / "game.json", Text(text), "");
    }
    const engine::FileRead read = engine::AtomicFile::Read(dir.path() / "game.json");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.content(), "three");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FileWriter, ARemovalGoesBehindEveryTextHandedOverBeforeIt) {
    test_support::TempDir dir;
    const std::filesystem::path game = dir.path() / "game.json";
    ASSERT_TRUE(engine::AtomicFile::Write(game, "saved"));
    engine::Log log;
    SlowDisk disk;
    std::vector<bool> gameThere;  // at each write; the writer's thread's until the flush
    FileWriter writer(log,
                      [&, held = disk.Writer()](const std::filesystem::path& path, std::string_view content) {
                          gameThere.push_back(std::filesystem::exists(game));
                          return held(path, content);
                      });
    HoldFirstWrite(writer, disk);
    // The game's end: its save waits, then the statistics that count it, then the save goes.
    writer.Write(game, Text("2"), "");
    writer.Write(dir.path() / "stats.json", Text("a"), "");
    writer.Remove(game, "Cannot remove the saved game: ");
    writer.Remove(dir.path() / "never.json", "Cannot remove: ");
    disk.Open();
    writer.Flush();
    EXPECT_EQ(disk.Writes(), (Writes{{"game.json", "1"}, {"stats.json", "a"}}))
        << "the removal took the place of the waiting save";
    EXPECT_EQ(gameThere, (std::vector<bool>{true, true})) << "the statistics were written before it went";
    EXPECT_FALSE(std::filesystem::exists(game));
    EXPECT_TRUE(log.Entries().empty()) << "a file not there is no failure";
}
