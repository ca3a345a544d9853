// The frames that change a setting or end a game only hand the preferences and the statistics to the
// engine's writer: no file is written on the main thread, and none waits for the disk; the files are
// there once the writer is flushed.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "support/LaidOutTable.h"
#include "support/TempDir.h"

namespace {

using test_support::LaidOutTable;

// The real disk behind a gate that the test closes while its frames run: a file on disk before the gate
// opens was written past the writer. Notes every write made on the main thread, and every write that
// waited long at the gate (a frame that waited for the disk would hold the gate shut until then).
class GatedDisk {
  public:
    engine::FileWriter::WriteFile Writer() {
        return [this](const std::filesystem::path& path, std::string_view content) {
            std::unique_lock lock(mutex_);
            if (std::this_thread::get_id() == main_) onMainThread_.push_back(path.filename().string());
            if (!opened_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; }))
                heldTooLong_.push_back(path.filename().string());
            return engine::AtomicFile::Write(path, content);
        };
    }
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    std::vector<std::string> OnMainThread() {
        std::lock_guard lock(mutex_);
        return onMainThread_;
    }
    std::vector<std::string> HeldTooLong() {
        std::lock_guard lock(mutex_);
        return heldTooLong_;
    }

  private:
    const std::thread::id main_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
    std::vector<std::string> onMainThread_, heldTooLong_;
};

std::string Read(const std::filesystem::path& file) {
    const engine::FileRead read = engine::AtomicFile::Read(file);
    return read ? read.content() : "";
}

struct Stored {
    const char* file;
    const char* text;  // what the file holds once flushed
};

struct Case {
    const char* what;
    std::vector<std::string> before;  // lines played with the gate open
    std::vector<std::string> frames;  // lines played with the gate shut
    std::vector<Stored> stored;
};

}  // namespace

TEST(FilesOffTheFrame, ASettingChangedOrAGameWonIsWrittenByTheWriterNotTheFrame) {
    const Case cases[] = {
        {"a setting switched",
         {"button Settings", "frames 1"},
         {"tap Settingsesacik", "frames 1"},
         {{"prefs.json", "\"sesacik\":1"}}},
        {"a game won",
         {"wait 1"},
         {"drag HK HQ", "wait 1"},
         {{"stats.json", "\"won\": 1"}, {"prefs.json", "besttime"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        GatedDisk disk;
        LaidOutTable t(test_support::OneMoveFromAWin(), dir.path(), disk.Writer());
        for (const std::string& line : c.before) t.Play({line});
        t.game.engine().files().Flush();
        disk.Close();
        for (const std::string& line : c.frames) t.Play({line});
        for (const Stored& s : c.stored)
            EXPECT_EQ(Read(dir.path() / s.file).find(s.text), std::string::npos)
                << s.file << " was written past the writer";
        disk.Open();
        t.game.engine().files().Flush();
        for (const Stored& s : c.stored)
            EXPECT_NE(Read(dir.path() / s.file).find(s.text), std::string::npos) << Read(dir.path() / s.file);
        EXPECT_EQ(disk.OnMainThread(), std::vector<std::string>{});
        EXPECT_EQ(disk.HeldTooLong(), std::vector<std::string>{}) << "a frame waited for the disk";
    }
}
