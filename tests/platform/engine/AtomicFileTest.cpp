/*
 * Exercises file replacement in a real directory: writing through a temporary file that is renamed
 * into place, reading back, the errors of both, and the removal of temporary files left behind by
 * ended writers. A result tests false on failure and then carries an error that names the file and
 * can say whether it was missing.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using test_support::TempDir;

namespace {

// The id of a process that has ended.
pid_t EndedProcess() {
    // The child leaves through _exit so that it neither runs the parent's exit handlers nor
    // flushes copied output buffers. The parent then reaps it with waitpid; until that is done,
    // its id would still count as an existing process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(AtomicFile, WritesThenReadsTheWholeContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto file = dir / "deeper" / "prefs.json";
    // The directory deeper does not exist yet, so the write has to create it. The length 7 is
    // given because the content has a zero byte in the middle, where a plain literal would end.
    ASSERT_TRUE(AtomicFile::Write(file, std::string("one\0two", 7)));
    ASSERT_TRUE(AtomicFile::Write(file, "replaced"));
    engine::FileRead read = AtomicFile::Read(file);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.content(), "replaced");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file is renamed over the file";
    // Without a mode the file is readable and writable by its owner alone, 0600. The write with
    // 0640 below shows that a given mode also applies when the file already exists.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(AtomicFile::Write(file, "shared", 0640));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST(AtomicFile, AMissingFileReadsAsAnErrorThatSaysSo) {
    TempDir dir;
    engine::FileRead read = AtomicFile::Read(dir / "none.json");
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().missing());
    EXPECT_NE(read.error().message.find("none.json"), std::string::npos) << read.error().message;
}

TEST(AtomicFile, AFailedWriteIsAnErrorNamingTheFileAndKeepsTheOldContent) {
    TempDir dir;
    // A name of 250 bytes leaves no room for the temporary file's longer one: the write cannot start,
    // the file keeps its content.
    const auto file = dir / ("kept.txt" + std::string(242, 'x'));
    std::ofstream(file) << "old";
    engine::FileWrite written = AtomicFile::Write(file, "new");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().code, 0);
    EXPECT_NE(written.error().message.find("kept.txt"), std::string::npos) << written.error().message;
    // The write fails because of the length of the name, which must not be reported as a missing
    // file.
    EXPECT_FALSE(written.error().missing());
    EXPECT_EQ(AtomicFile::Read(file).content(), "old");
}

TEST(AtomicFile, StaleTemporaryFilesOfEndedWritersGoAndNothingElse) {
    TempDir dir;
    const std::filesystem::path& d = dir.path();
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    // Four entries must go: the name without a process id, the two with the id of the ended
    // process and the link made below. The two with this process's id belong to a running writer
    // and stay, as do the directory and a name that merely contains .tmp.
    const std::string names[] = {"prefs.json.tmp",
                                 "database.json.tmp." + ended,
                                 "prefs.json." + ended + "-7.tmp",
                                 "prefs.json." + running + "-7.tmp",
                                 "database.json.tmp." + running,
                                 "prefs.json",
                                 "notes.tmp.txt"};
    for (const std::string& name : names) std::ofstream(d / name) << "x";
    std::filesystem::create_directory(d / "folder.tmp");
    std::ofstream(d / "victim") << "keep";
    std::filesystem::create_symlink(d / "victim", d / "accounts.json.tmp");

    EXPECT_EQ(AtomicFile::RemoveStale(d), 4);
    EXPECT_EQ(Names(d),
              (std::set<std::string>{"prefs.json." + running + "-7.tmp", "database.json.tmp." + running,
                                     "prefs.json", "notes.tmp.txt", "folder.tmp", "victim"}));
    std::ifstream victim(d / "victim");
    std::string content;
    victim >> content;
    EXPECT_EQ(content, "keep") << "a planted link is removed, never followed";
}
