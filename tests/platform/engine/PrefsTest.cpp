/*
 * Runs preferences against real files in temporary directories. A test changes values through one
 * Prefs, whose Save hands the text to a FileWriter, then waits by flushing the writer or letting
 * it go out of scope, and reads the file with a second Prefs to see what reached the disk. The
 * later tests put a gated disk behind the writer, so that a write fails or is held at a chosen
 * moment. A Log is declared before its writer and the writer before its Prefs, because each is
 * built on the earlier ones and destruction runs backwards.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <string_view>

#include "platform/engine/FileWriter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Searching backwards from position 0 can match only at the start of the name, so this counts
// names with that prefix; prefs.json itself and its lock file add 0.
int CorruptCopies(const std::filesystem::path& dir) {
    int copies = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        copies += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
    return copies;
}

}  // namespace

TEST(Prefs, ValuesSurviveARestartAndSaveIsAtomic) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    {
        Log log;
        FileWriter writer(log);  // its end writes what waits
        Prefs prefs(log, writer, file);
        EXPECT_EQ(prefs.GetInt("sesacik", 1), 1);
        prefs.SetInt("sesacik", 0);
        prefs.SetFloat("besttime", 83.47f);
        prefs.Save();
    }
    Log log;
    FileWriter writer(log);
    Prefs again(log, writer, file);
    EXPECT_EQ(again.GetInt("sesacik", 1), 0);
    EXPECT_FLOAT_EQ(again.GetFloat("besttime"), 83.47f);
    EXPECT_TRUE(again.HasKey("besttime"));
    EXPECT_FALSE(again.HasKey("otomatikbitir"));
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "prefs.json" || entry.path().filename() == "prefs.json.lock")
            << "no temporary file is left behind: " << entry.path();
}

TEST(Prefs, ACorruptFileIsLoggedKeptAsideAndGivesDefaults) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    int copies = 0;
    // One bad value rejects the whole file: in the text with 1e300, which is beyond a float's
    // range of about 3.4e38, the valid "a" of 1 is dropped too and GetInt gives the default 3.
    // Similarly 3000000000 is above the largest 32-bit int, 2147483647.
    for (const char* bad :
         {"{not json", "{\"int\": {\"a\": \"text\"}, \"float\": {}}", "",
          "{\"int\": {\"a\": 1}, \"float\": {\"besttime\": 1e300}}", "[1]", "{\"int\": {\"a\": 3000000000}}",
          "{\"int\": {\"a\": \"\xff\"}}", "{\"float\": []}"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Prefs reads it.
        std::ofstream(file) << bad;
        Log log;
        FileWriter writer(log);
        Prefs prefs(log, writer, file);
        EXPECT_EQ(prefs.GetInt("a", 3), 3) << bad;
        // An assertion that stops the test, since the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u) << bad;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].text.find("unreadable"), std::string::npos);
        // The directory is shared by all passes, so the expected count grows by one each time; a
        // copy that reused an earlier name would leave it short.
        EXPECT_EQ(CorruptCopies(dir.path()), ++copies) << "every bad file is kept, none overwritten: " << bad;
        prefs.SetInt("a", 4);
        prefs.Save();
        // This writer lives on past the check, so the wait has to be explicit before another Prefs
        // reads the file.
        writer.Flush();
        Log log2;
        EXPECT_EQ(Prefs(log2, writer, file).GetInt("a"), 4);
    }
}

TEST(Prefs, TwoProcessesChangingDifferentKeysKeepBoth) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    Log logA, logB;
    FileWriter writerA(logA), writerB(logB);
    Prefs a(logA, writerA, file), b(logB, writerB, file);  // both started before either saved
    a.SetInt("sesacik", 1);
    a.Save();
    writerA.Flush();
    // Instance b loaded before a saved and knows nothing of a's key, so that key survives only if
    // the write merges b's changes into what the file holds by then.
    b.SetInt("otomatikbitir", 1);
    b.Save();
    b.SetFloat("besttime", 80.5f);
    // A second save before any flush must not lose the key handed over by the first.
    b.Save();
    writerB.Flush();
    a.SetFloat("besttime", 90.5f);  // not saved: a reload keeps it
    a.Reload();
    EXPECT_EQ(a.GetInt("otomatikbitir"), 1) << "a reload reads what other processes stored";
    EXPECT_FLOAT_EQ(a.GetFloat("besttime"), 90.5f);
    a.SetFloat("besttime", 80.5f);
    a.Save();
    writerA.Flush();
    Log log;
    Prefs after(log, writerA, file);
    EXPECT_EQ(after.GetInt("sesacik"), 1);
    EXPECT_EQ(after.GetInt("otomatikbitir"), 1);
    EXPECT_FLOAT_EQ(after.GetFloat("besttime"), 80.5f);
    // The first newline is also the last character, so there is exactly one.
    EXPECT_EQ(test_support::ReadFile(file).find('\n'), test_support::ReadFile(file).size() - 1)
        << "written compact, on one line";
}

TEST(Prefs, ALoweredRecordKeepsALowerOneAnotherProcessStoredBeforeTheWrite) {
    struct Case {
        const char* stored;  // prefs.json when both processes start
        float other;         // the time the other process lowers it to and writes first
        float mine;          // the time this process lowers it to, without reading again
        float kept;
    };
    // With 80.5 already written, 90.5 does not replace it; in the reverse order 80.5 replaces
    // 90.5. A stored 0 or -3 does not count as a record, so 95 is kept although it is larger. An
    // int under the same name is no record either: 60 is stored over it, and 70 then fails to beat
    // 60.
    for (const Case& c : {Case{"", 80.5f, 90.5f, 80.5f}, Case{"", 90.5f, 80.5f, 80.5f},
                          Case{"{\"float\": {\"besttime\": 0}}", 0.0f, 95.0f, 95.0f},
                          Case{"{\"float\": {\"besttime\": -3}}", -3.0f, 95.0f, 95.0f},
                          Case{"{\"int\": {\"besttime\": 40}}", 60.0f, 70.0f, 60.0f}}) {
        test_support::TempDir dir;
        auto file = dir.path() / "prefs.json";
        if (*c.stored) std::ofstream(file) << c.stored;
        Log logA, logB;
        FileWriter writerA(logA), writerB(logB);
        Prefs mine(logA, writerA, file), other(logB, writerB, file);
        other.LowerFloat("besttime", c.other);
        other.Save();
        writerB.Flush();
        // This instance still holds what it loaded at the start, so the comparison with the
        // other's time has to happen when the file is written.
        mine.LowerFloat("besttime", c.mine);
        mine.Save();
        writerA.Flush();
        Log log;
        EXPECT_FLOAT_EQ(Prefs(log, writerA, file).GetFloat("besttime"), c.kept) << c.stored << " " << c.mine;
    }
}

TEST(Prefs, AValueThatCannotBeStoredIsRefusedAndTheFileStaysReadable) {
    test_support::TempDir dir;
    auto file = dir.path() / "prefs.json";
    Log log;
    FileWriter writer(log);
    Prefs prefs(log, writer, file);
    prefs.SetFloat("besttime", 83.47f);
    // JSON has no form for infinity. The value is refused when set, and the int set next shows
    // that the refusal does not hold up the rest of the save.
    prefs.SetFloat("besttime", std::numeric_limits<float>::infinity());
    prefs.SetInt("sesacik", 1);
    prefs.Save();
    writer.Flush();
    EXPECT_TRUE(log.Contains("The preference besttime is not a finite number; it keeps its value"));
    Log again;
    Prefs back(again, writer, file);
    EXPECT_FLOAT_EQ(back.GetFloat("besttime"), 83.47f);
    EXPECT_EQ(back.GetInt("sesacik"), 1);
    EXPECT_TRUE(again.Entries().empty());
}

namespace {

// The real disk behind a gate: a write waits until the gate is open, and the first `failures` fail.
class GatedDisk {
  public:
    explicit GatedDisk(int failures, bool open) : failures_(failures), open_(open) {}
    // The returned function captures this, so the disk must outlive the writer that calls it.
    FileWriter::WriteFile Writer() {
        return [this](const std::filesystem::path& path, std::string_view content) {
            std::unique_lock lock(mutex_);
            // Counted before the wait, so WaitForStart returns once a write has its content but
            // has not yet touched the file.
            ++started_;
            changed_.notify_all();
            // Waiting releases the mutex, which lets Open and WaitForStart take it while a write
            // is held here.
            changed_.wait(lock, [this] { return open_; });
            if (failures_ > 0) {
                // Each failure is used up by one write, and a failing write leaves the file as it
                // was.
                --failures_;
                return FileWrite(FileError{28, "no space left"});
            }
            return AtomicFile::Write(path, content);
        };
    }
    void WaitForStart() {
        std::unique_lock lock(mutex_);
        // The predicate is checked first, so a write that started before this call is not missed.
        changed_.wait(lock, [this] { return started_ > 0; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int failures_;
    bool open_;
    int started_ = 0;
};

// The default of -1 tells a missing key apart from a stored 0 or 1.
int StoredInt(const std::filesystem::path& file, const char* key) {
    Log log;
    FileWriter writer(log);
    return Prefs(log, writer, file).GetInt(key, -1);
}

// Preferences saved through a gated disk, with "sesacik" set to 1 and handed over.
struct GatedPrefs {
    GatedPrefs(int failures, bool open) : disk(failures, open) {
        prefs.SetInt("sesacik", 1);
        prefs.Save();
    }
    int Stored(const char* key) {
        // The gate must be open by now, or the flush would wait for a write that cannot end.
        writer.Flush();
        return StoredInt(file, key);
    }
    // The order of these members matters: they are built from top to bottom, and at the end prefs
    // and writer go first, while the disk, log and directory they use still exist.
    test_support::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.json";
    Log log;
    GatedDisk disk;
    FileWriter writer{log, disk.Writer()};
    Prefs prefs{log, writer, file};
};

}  // namespace

TEST(Prefs, AFailedWriteIsLoggedAndItsKeysGoWithTheNextSave) {
    GatedPrefs p(1, true);
    // The only write so far failed, so there is no stored value and the default comes back.
    EXPECT_EQ(p.Stored("sesacik"), -1);
    EXPECT_TRUE(p.log.Contains("Cannot save preferences: no space left"));
    p.prefs.SetInt("otomatikbitir", 1);
    p.prefs.Save();
    EXPECT_EQ(p.Stored("sesacik"), 1) << "kept to try again";
    EXPECT_EQ(p.Stored("otomatikbitir"), 1);
}

TEST(Prefs, AKeyChangedWhileItsWriteIsUnderWayIsStillUnsaved) {
    GatedPrefs p(0, false);
    p.disk.WaitForStart();  // the text holding 1 is made; the write waits at the gate
    p.prefs.SetInt("sesacik", 0);
    p.disk.Open();
    EXPECT_EQ(p.Stored("sesacik"), 1);
    EXPECT_EQ(p.prefs.GetInt("sesacik"), 0);
    // If the finished write had marked the key as saved, this call would have nothing to write and
    // the file would stay at 1.
    p.prefs.Save();
    EXPECT_EQ(p.Stored("sesacik"), 0) << "the write of 1 did not count the later 0 as written";
}
