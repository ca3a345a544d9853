#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "support/TempDir.h"

using engine::AtomicFile;

namespace {

// The id of a process that has ended.
pid_t EndedProcess() {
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

TEST(AtomicFile, StaleTemporaryFilesOfEndedWritersGoAndNothingElse) {
    testing_support::TempDir dir;
    const std::filesystem::path& d = dir.path();
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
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

TEST(AtomicFile, WritesReplaceTheFileWithItsModeAndLeaveNoTemporaryFile) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "sub" / "prefs.json";
    ASSERT_FALSE(AtomicFile::Write(file, "one"));
    ASSERT_FALSE(AtomicFile::Write(file, "two", 0640));
    EXPECT_EQ(AtomicFile::Read(file), "two");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(Names(file.parent_path()), std::set<std::string>{"prefs.json"});
    EXPECT_FALSE(AtomicFile::Read(dir.path() / "missing"));
}
