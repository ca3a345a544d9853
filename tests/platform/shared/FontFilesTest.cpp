#include "platform/shared/FontFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

using namespace engine;

namespace {
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    void Touch(const std::string& file) const { std::ofstream(path / file) << "x"; }
};
}  // namespace

TEST(FontFiles, TakesTheFirstFolderWithTheRegularFaceAndItsBoldFaceWhenBesideIt) {
    TempDir empty("fonts-empty"), onlyRegular("fonts-regular"), both("fonts-both");
    onlyRegular.Touch("DejaVuSans.ttf");
    both.Touch("DejaVuSans.ttf");
    both.Touch("DejaVuSans-Bold.ttf");

    auto found = FontFiles::Find({empty.path, onlyRegular.path, both.path});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->regular, onlyRegular.path / "DejaVuSans.ttf");
    EXPECT_TRUE(found->bold.empty()) << "bold is then emboldened from the regular face";

    found = FontFiles::Find({empty.path, both.path});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bold, both.path / "DejaVuSans-Bold.ttf");
}

TEST(FontFiles, WhenNoneIsFoundTheMessageNamesThePackageAndTheFolders) {
    TempDir empty("fonts-none");
    EXPECT_FALSE(FontFiles::Find({empty.path, "/no/such/folder"}));
    std::string message = FontFiles::MissingMessage({empty.path, "/no/such/folder"});
    EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    EXPECT_NE(message.find("/no/such/folder"), std::string::npos) << message;
}

TEST(FontFiles, TheDefaultFoldersFindDebiansDejaVu) {
    // fonts-dejavu-core is a build dependency (scripts/install-deps.sh).
    auto found = FontFiles::Find(FontFiles::DefaultDirectories());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(found->bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}
