#include "platform/engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

using engine::AtomicFile;
using test_support::TempDir;

TEST(AtomicFile, WritesThenReadsTheWholeContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto file = dir / "deeper" / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string("one\0two", 7)));
    ASSERT_TRUE(AtomicFile::Write(file, "replaced"));
    engine::FileRead read = AtomicFile::Read(file);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.content(), "replaced");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file is renamed over the file";
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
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
    const auto file = dir / "kept.txt";
    ASSERT_TRUE(AtomicFile::Write(file, "old"));
    // The temporary name is taken by a directory: the write cannot start, the file keeps its content.
    std::filesystem::create_directory(dir / ("kept.txt.tmp." + std::to_string(::getpid())));
    engine::FileWrite written = AtomicFile::Write(file, "new");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().code, 0);
    EXPECT_NE(written.error().message.find("kept.txt"), std::string::npos) << written.error().message;
    EXPECT_FALSE(written.error().missing());
    EXPECT_EQ(AtomicFile::Read(file).content(), "old");
}
