/*
 * Feeds PNGs built in memory to PictureDecoder::Decode and checks which it refuses and what size
 * the accepted ones come back in. Ordinary pictures come from the shared PngBytes helper, while
 * those whose header and pixel data disagree are put together chunk by chunk here. Refusals are
 * compared by their message, which DecodeError turns into a string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/embedded/PictureDecoder.h"
#include "support/PngBytes.h"

// libstb's deflate, which its header declares only with the implementation; the result is freed with free.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace services {
namespace {

constexpr int kMaxDimension = 4096;
constexpr int kMaxShownSide = 256;

// PNG stores its integers with the highest byte first: 4097 becomes 00 00 10 01.
void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The length field counts the data alone, not the four letters of the type or the CRC.
void AppendChunk(std::string& png, const char* type, const std::string& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    png += type;
    png += data;
    AppendBigEndian(png, 0);  // the decoder does not check the CRC
}

// A PNG whose header says width x height RGBA and whose pixel data is `raw` compressed.
std::string PngOfRawData(int width, int height, const std::vector<unsigned char>& raw) {
    std::string ihdr;
    AppendBigEndian(ihdr, static_cast<std::uint32_t>(width));
    AppendBigEndian(ihdr, static_cast<std::uint32_t>(height));
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first of them and the header would be too short.
    ihdr += std::string("\x08\x06\0\0\0", 5);
    int size = 0;
    unsigned char* compressed =
        stbi_zlib_compress(const_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size()), &size, 9);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", ihdr);
    AppendChunk(png, "IDAT",
                std::string(reinterpret_cast<char*>(compressed), static_cast<std::size_t>(size)));
    AppendChunk(png, "IEND", "");
    std::free(compressed);
    return png;
}

std::string Png(int width, int height, std::uint8_t red) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {red, 20, 200, 255});
    return test_support::PngBytes(width, height, rgba);
}

// An empty result means the picture decoded. Exceptions other than runtime_error are not caught
// and fail the calling test.
std::string DecodeError(const std::string& bytes) {
    try {
        PictureDecoder::Decode(bytes, kMaxDimension, kMaxShownSide);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(PictureDecoder, DataThatInflatesBeyondItsHeadersSizeIsRefused) {
    // 16 x 16 pixels need 16 * (1 + 64) bytes; these 16 MiB of zeros compress to a few kilobytes.
    const std::string bomb = PngOfRawData(16, 16, std::vector<unsigned char>(16 << 20, 0));
    // Shows that the input really is small, so a limit on the file's size alone would not explain
    // the refusal.
    ASSERT_LT(bomb.size(), 256u * 1024);
    // Each of the 16 rows has one filter byte and 16 pixels of 4 bytes: 16 * 65 = 1040.
    EXPECT_NE(DecodeError(bomb).find("does not inflate to its 1040 bytes"), std::string::npos)
        << DecodeError(bomb);
    // The counterpart with the same header and exactly 1040 bytes must pass, which shows that the
    // excess is refused and not the hand-made file.
    const std::string exact = PngOfRawData(16, 16, std::vector<unsigned char>(16 * 65, 0));
    EXPECT_EQ(DecodeError(exact), "") << "data of the picture's own size decodes";
}

TEST(PictureDecoder, APictureIsScaledDownAtOnceToTheSizeItIsShownAt) {
    struct Case {
        int width, height, shownWidth, shownHeight;
    };
    // The longer side is brought to 256 and the other follows: 300 x 3000 gives 300 * 256 / 3000 =
    // 25.6, rounded to 26. A picture that already fits, such as 90 x 40, is not enlarged. For 4096
    // x 1 the short side would come to 0.06, but it stays at least 1.
    for (Case c : {Case{1024, 512, 256, 128}, Case{300, 3000, 26, 256}, Case{256, 256, 256, 256},
                   Case{90, 40, 90, 40}, Case{4096, 1, 256, 1}}) {
        const Picture picture =
            PictureDecoder::Decode(Png(c.width, c.height, 120), kMaxDimension, kMaxShownSide);
        EXPECT_EQ(picture.width, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_EQ(picture.height, c.shownHeight) << c.width << "x" << c.height;
        // Fatal on a mismatch, since the next check reads the first four bytes.
        ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.shownWidth * c.shownHeight * 4));
        EXPECT_EQ(std::vector<std::uint8_t>(picture.rgba.begin(), picture.rgba.begin() + 4),
                  (std::vector<std::uint8_t>{120, 20, 200, 255}))
            << "an even colour stays the same";
    }
}

// The data stops after the header chunk, so a message naming the size can only come from the
// header. 4097 is one above the limit.
TEST(PictureDecoder, AHeaderClaimingMoreThan4096OnASideIsRefusedBeforeDecoding) {
    std::string header("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    AppendBigEndian(ihdr, 4097);
    AppendBigEndian(ihdr, 16);
    ihdr += std::string("\x08\x06\0\0\0", 5);
    AppendChunk(header, "IHDR", ihdr);
    EXPECT_NE(DecodeError(header).find("4097x16 pixels; at most 4096"), std::string::npos)
        << DecodeError(header);
}

}  // namespace services
