/*
 * Checks how FontFiles picks a font folder, first with temporary folders holding placeholder
 * files, then with the default folders of the system, where the DejaVu fonts have to be installed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/shared/FontFiles.h"
#include "support/TempDir.h"

using namespace engine;

using test_support::TempDir;

namespace {
// One byte is enough: the search is expected to go by file name, not by content.
void Touch(const TempDir& dir, const std::string& file) { std::ofstream(dir / file) << "x"; }
}  // namespace

TEST(FontFiles, TakesTheFirstFolderWithTheRegularFaceAndItsBoldFaceWhenBesideIt) {
    TempDir empty("fonts-empty"), onlyRegular("fonts-regular"), both("fonts-both");
    Touch(onlyRegular, "DejaVuSans.ttf");
    Touch(both, "DejaVuSans.ttf");
    Touch(both, "DejaVuSans-Bold.ttf");

    // The empty folder is passed over, and onlyRegular wins although `both` further on also has a
    // bold face: order counts before completeness.
    auto found = FontFiles::Find({empty.path(), onlyRegular.path(), both.path()});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->regular, onlyRegular.path() / "DejaVuSans.ttf");
    EXPECT_TRUE(found->bold.empty()) << "bold is then emboldened from the regular face";

    found = FontFiles::Find({empty.path(), both.path()});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bold, both.path() / "DejaVuSans-Bold.ttf");
}

TEST(FontFiles, WhenNoneIsFoundTheMessageNamesThePackageAndTheFolders) {
    TempDir empty("fonts-none");
    // One folder exists and the other does not; both must count as a miss rather than an error.
    EXPECT_FALSE(FontFiles::Find({empty.path(), "/no/such/folder"}));
    std::string message = FontFiles::MissingMessage({empty.path(), "/no/such/folder"});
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
